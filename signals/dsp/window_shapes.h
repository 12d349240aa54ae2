// The values of the four data windows over their duration, apart from any screen.
#pragma once

#include <vector>

namespace signals {

enum class window_kind { rectangular = 1, hamming, blackman, kaiser };

// w[k] for k = 0 .. duration - 1. beta is read by the Kaiser window only. A one-sample
// Hamming or Kaiser window is the single value 1 (its formula has no value there); a Blackman
// window's end samples are exactly 0, so one or two samples give zeros. Pre: duration >= 1.
std::vector<long double> window_shape(window_kind kind, int duration, long double beta);

}  // namespace signals
