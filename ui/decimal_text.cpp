#include "ui/decimal_text.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace ui {

namespace {

// Digits printed past the last kept decimal. The decision to round up looks only at the first
// of them, so they need only be enough that the printer's own rounding (ties to even) can
// never reach it, except within 1e-25 of a tie.
constexpr int guard_decimals = 25;

// Adds one unit in the last place of a text of digits and at most one point.
void increment_digits(std::string& digits) {
  for (auto i = digits.size(); i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string non_finite_text(long double x) {
  if (std::isnan(x)) return "NAN";
  return x < 0 ? "-INF" : "INF";
}

std::string fixed_text(long double x, int decimals) {
  const int printed_decimals = decimals + guard_decimals;
  // Up to 4933 integer digits for the largest long double.
  std::vector<char> buffer(5000 + static_cast<std::size_t>(printed_decimals));
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(x),
                                 std::chars_format::fixed, printed_decimals)
                       .ptr;
  std::string digits(buffer.data(), end);

  const auto point = digits.find('.');
  const auto kept = point + 1 + static_cast<std::size_t>(decimals);
  const bool round_up = digits[kept] >= '5';
  digits.resize(decimals == 0 ? point : kept);
  if (round_up) increment_digits(digits);
  return x < 0 ? "-" + digits : digits;
}

}  // namespace ui
