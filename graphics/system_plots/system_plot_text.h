// Numbers as the system plots write them: labels of the frequency frame, the group delay's
// own scale, the Max/Min line and the cursor read-outs.
#pragma once

#include <string>

namespace graphics {

// Exponent form with k decimals: "-" only for a negative value, the first digit, the point,
// k decimals (cut, not rounded) and the four-character exponent part: 1.2E-01, -3.5E+02.
std::string exponent_form(long double x, int decimals);

// A value-scale label: below 10 000 in magnitude fixed with 4 decimals cut to 5 characters (6
// with a leading "-"); beyond, exponent form with one decimal.
std::string scale_label(long double value);

// A label of the group delay's scale: 4 decimals in a field of 6, cut to 7 characters, when
// 0.001 < |value| < 10 000; exponent form with one decimal otherwise.
std::string delay_label(long double value);

// Fixed with the given decimals, no blanks.
std::string fixed_form(long double x, int decimals);

}  // namespace graphics
