// Pre-warping: the digital edges w become the analog frequencies Omega = tan(w / 2) that the
// bilinear transform maps back onto them.
#pragma once

#include "systems/design/iir_types.h"

namespace systems {

// tan(w / 2) for 0 <= w < pi; +infinity for w >= pi (the edge at half the sampling rate).
long double prewarp(long double w);

// The edges of the specification: those the design uses (passband_used, stopband_used; the
// second edge only for band types) pre-warped, every other one as given.
band_edges prewarped_edges(const iir_specification& filter);

}  // namespace systems
