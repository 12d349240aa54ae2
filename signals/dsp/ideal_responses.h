// Truncated ideal impulse responses of five filter types, apart from any screen.
#pragma once

#include <vector>

namespace signals {

enum class response_kind { low_pass = 1, high_pass, band_stop, band_pass, hilbert };

// h[n] for n = 0 .. length - 1, centred on (length - 1) / 2, from the pulsations wc (cut-off
// or centre) and bw (bandwidth, read by the last three kinds), in radians per sample. The
// band-stop, band-pass and Hilbert responses are computed over their first half and mirrored,
// so their symmetry (antisymmetry for the Hilbert transformer) holds to the last bit.
// Pre: length >= 0 (odd for the band-stop).
std::vector<long double> ideal_response(response_kind kind, int length, long double wc, long double bw);

}  // namespace signals
