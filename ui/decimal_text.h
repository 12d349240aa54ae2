// Decimal writing shared by the number formatters.
#pragma once

#include <string>

namespace ui {

// "INF", "-INF" or "NAN". Pre: x is not finite.
std::string non_finite_text(long double x);

// x with the given number of decimals (0: no point), rounded half away from zero on its
// exact decimal digits, "-" in front of a negative x even when it rounds to zero, no blanks.
// Pre: x is finite and decimals >= 0.
std::string fixed_text(long double x, int decimals);

}  // namespace ui
