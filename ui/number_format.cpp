#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "common/real6.h"
#include "ui/decimal_text.h"
#include "ui/numbers.h"

namespace ui {

namespace {

// A text holds at most 255 characters, so more decimals than that are never shown.
constexpr long long max_decimals = 255;
constexpr int exponent_form_decimals = 10;
constexpr std::uint64_t ten_to_the_10 = 10'000'000'000;

// The number of digits of the integer part of a, minus one: the integer part of log10 a,
// exactly (a logarithm can land on the wrong side of a power of ten). Pre: a >= 1, finite.
long long integer_part_of_log10(long double a) {
  char buffer[5000];  // the largest long double has 4933 integer digits
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::trunc(a),
                                 std::chars_format::fixed, 0)
                       .ptr;
  return (end - buffer) - 1;
}

std::string fixed_form(long double x, long long room) {
  const long double magnitude = std::fabs(x);
  const long long k = magnitude > 1 ? integer_part_of_log10(magnitude) : 0;
  const long long decimals = std::clamp(room - k - 2, 0LL, max_decimals);
  return fixed_text(x, static_cast<int>(decimals));
}

std::string exponent_form(long double x, long long room) {
  const auto decimals = static_cast<std::size_t>(
      std::clamp(room - 6, 0LL, static_cast<long long>(exponent_form_decimals)));
  const std::string text = exponent_text(x);
  std::string result = x < 0 ? "-" : "";
  result += text.substr(1, 2 + decimals);  // the digit, the point and the decimals kept
  result += text.substr(text.find('E'));
  return result;
}

std::string rounded_form(long double x) {
  const long double n = std::round(x);
  return fixed_text(n == 0 ? 0.0L : n, 0);  // no "-0"
}

std::string two_or_more_digits(int n) {
  std::string digits = std::to_string(n);
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return digits;
}

}  // namespace


std::string format_real(long double x, int width, int form) {
  if (form < 0 || form > 3) return {};
  if (!std::isfinite(x)) return non_finite_text(x);
  const long long room = static_cast<long long>(width) - (x < 0 ? 1 : 0);
  switch (form) {
    case 0:
      return fixed_form(x, room);
    case 1:
      return exponent_form(x, room);
    default:
      return rounded_form(x);
  }
}

std::string exponent_text(long double x) {
  if (!std::isfinite(x)) return non_finite_text(x);
  // " d.ddddddddddddddE+dddd": the digit at 1, decimals from 3, the exponent sign at 18.
  const std::string scientific = scientific_text(x);
  int exponent = 0;
  std::from_chars(scientific.data() + 19, scientific.data() + scientific.size(), exponent);
  if (scientific[18] == '-') exponent = -exponent;

  // The digit and 12 decimals, cut to 10 decimals with a tolerance of a tenth of the last
  // unit: m := |int(m * 10^10 + 0.1)| / 10^10, done on the digits so it is exact.
  std::uint64_t twelve_decimals = static_cast<std::uint64_t>(scientific[1] - '0');
  for (std::size_t i = 3; i < 15; ++i)
    twelve_decimals = twelve_decimals * 10 + static_cast<std::uint64_t>(scientific[i] - '0');
  std::uint64_t mantissa = (twelve_decimals + 10) / 100;
  if (mantissa == 10 * ten_to_the_10) {  // 9.99999999999x became 10: one more decade
    mantissa = ten_to_the_10;
    ++exponent;
  }

  std::string fraction = std::to_string(mantissa % ten_to_the_10);
  fraction.insert(0, exponent_form_decimals - fraction.size(), '0');
  std::string text(1, x < 0 ? '-' : ' ');
  text += std::to_string(mantissa / ten_to_the_10);
  text += '.';
  text += fraction;
  text += exponent < 0 ? "E-" : "E+";
  text += two_or_more_digits(std::abs(exponent));
  return text;
}

std::string int_text(long long n) { return std::to_string(n); }

std::string hex_word(std::uint16_t n) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text(4, '0');
  for (int i = 3; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = digits[n & 0xF];
    n = static_cast<std::uint16_t>(n >> 4);
  }
  return text;
}

}  // namespace ui
