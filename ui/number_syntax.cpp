/*
 * Turns one typed number, or pi with an optional minus, into a long double. read_number checks the
 * whole syntax by hand and only then gives the unsigned text to std::from_chars, so words that the
 * library would accept, such as "inf" or "nan", are refused before they reach it. When the library
 * reports a value out of range, leading_decimal_exponent tells from the text alone whether it was
 * too large, which is refused, or too small, which becomes 0.
 */
#include "ui/number_syntax.h"

#include <charconv>

#include "ui/numbers.h"

namespace ui {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }

std::size_t skip_digits(std::string_view text, std::size_t at) {
  while (at < text.size() && is_digit(text[at])) ++at;
  return at;
}

// The decimal exponent of the leading non-zero digit, saturated far beyond any long double;
// only its sign is used, to tell an underflow from an overflow.
// Pre: `number` is well formed, has a non-zero digit and no sign.
long long leading_decimal_exponent(std::string_view number) {
  constexpr long long saturation = 1'000'000'000;
  const auto exponent_at = number.find_first_of("Ee");
  long long exponent = 0;
  if (exponent_at != std::string_view::npos) {
    std::size_t at = exponent_at + 1;
    const bool negative = number[at] == '-';
    if (is_sign(number[at])) ++at;
    // Capping at each step keeps exponent * 10 within a long long however many digits were typed.
    for (; at < number.size(); ++at)
      exponent = std::min(saturation, exponent * 10 + (number[at] - '0'));
    if (negative) exponent = -exponent;
  }
  const auto mantissa = number.substr(0, exponent_at);
  const auto point = std::min(mantissa.find('.'), mantissa.size());
  const auto first = mantissa.find_first_of("123456789");
  // Distance from the first non-zero digit to the point: "123.4" gives 3 - 0 = 3, so exponent 2;
  // "0.00012" gives 1 - 5 = -4, which is already the exponent.
  const auto places = static_cast<long long>(point) - static_cast<long long>(first);
  return exponent + (first < point ? places - 1 : places);
}

}  // namespace

std::optional<long double> read_number(std::string_view text) {
  if (text == "PI" || text == "pi") return common::real6_pi();
  if (text == "-PI" || text == "-pi") return -common::real6_pi();

  std::size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && is_sign(text[0])) ++at;
  const std::size_t number_start = at;

  const std::size_t integer_end = skip_digits(text, at);
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and a
  // lone sign fail.
  std::size_t digits = integer_end - at;
  at = integer_end;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction_end = skip_digits(text, at + 1);
    digits += fraction_end - (at + 1);
    at = fraction_end;
  }
  if (digits == 0) return std::nullopt;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
    ++at;
    if (at < text.size() && is_sign(text[at])) ++at;
    const std::size_t exponent_end = skip_digits(text, at);
    // An exponent letter needs a digit after it: "2E" and "2E+" are refused.
    if (exponent_end == at) return std::nullopt;
    at = exponent_end;
  }
  if (at != text.size()) return std::nullopt;

  // The library reader takes no "+"; the sign is applied afterwards.
  const std::string_view number = text.substr(number_start);
  long double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (leading_decimal_exponent(number) > 0) return std::nullopt;
    value = 0;
  } else if (error != std::errc{} || end != number.data() + number.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace ui
