// The numbers that a typed expression is built from.
#pragma once

#include <optional>
#include <string_view>

namespace ui {

// Reads "PI", "pi", "-PI", "-pi" (the 6-byte pi) or a real number: an optional sign, digits,
// an optional point and digits (one digit at least in all), an optional exponent "E" or "e"
// with an optional sign and digits. Nothing when anything else is there (blanks included) or
// when the value overflows a long double; a value too small for one reads as 0.
std::optional<long double> read_number(std::string_view text);

}  // namespace ui
