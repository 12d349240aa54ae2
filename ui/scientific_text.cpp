#include <charconv>
#include <cmath>

#include "ui/decimal_text.h"
#include "ui/numbers.h"

namespace ui {

std::string scientific_text(long double x) {
  if (!std::isfinite(x)) return non_finite_text(x);
  // "d.dddddddddddddde+dd": the printer writes as few exponent digits as it can.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x),
                                 std::chars_format::scientific, 14)
                       .ptr;
  const std::string_view printed(buffer, static_cast<std::size_t>(end - buffer));
  const auto e = printed.find('e');

  int exponent = 0;
  std::from_chars(printed.data() + e + 2, end, exponent);
  std::string exponent_digits = std::to_string(exponent);
  // The long double exponent never needs more than four digits (4951 at most).
  exponent_digits.insert(0, 4 - exponent_digits.size(), '0');

  std::string text(1, x < 0 ? '-' : ' ');
  text += printed.substr(0, e);
  text += 'E';
  text += printed[e + 1];
  text += exponent_digits;
  return text;
}

}  // namespace ui
