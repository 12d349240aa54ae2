#include "ui/simple_expression.h"

#include <cmath>
#include <string_view>

#include "ui/arithmetic_fault.h"
#include "ui/number_syntax.h"
#include "ui/numbers.h"

namespace ui {

namespace {

// Binary "+" and "-" are renamed so that the signs of numbers (which stay "+" and "-") are
// never taken for operators.
constexpr char addition = '#';
constexpr char subtraction = '_';
constexpr std::string_view passes = "^/*_#";

// After these a "+" or "-" is the sign of the number that follows.
bool sign_follows(char c) {
  return std::string_view("#*/E^_e").find(c) != std::string_view::npos;
}

bool is_operand_character(char c) {
  return std::string_view(" +-.0123456789EIPeip").find(c) != std::string_view::npos;
}

bool is_sign(char c) { return c == '+' || c == '-'; }

// Two signs in front: equal ones vanish, different ones leave "-".
void merge_leading_signs(std::string& text) {
  if (text.size() < 2 || !is_sign(text[0]) || !is_sign(text[1])) return;
  if (text[0] == text[1])
    text.erase(0, 2);
  else
    text.replace(0, 2, "-");
}

// Left to right over the text as it is being rewritten, so that in "5--2" the second "-"
// follows the renamed first one and stays a sign.
void rename_binary_operators(std::string& text) {
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (!is_sign(text[i]) || sign_follows(text[i - 1])) continue;
    text[i] = text[i] == '+' ? addition : subtraction;
  }
}

std::optional<long double> read_operand(std::string_view text) {
  std::string number;
  for (char c : text)
    if (c != ' ') number += c;
  return read_number(number);
}

// exp(y ln |x|), negative for a negative base when y rounds to an odd integer. A zero base
// fails like the logarithm it goes through.
std::optional<long double> power(long double x, long double y) {
  if (x == 0) return std::nullopt;
  const auto exponent = unless_faulted(y * std::log(std::fabs(x)));
  if (!exponent) return std::nullopt;
  const auto magnitude = unless_faulted(std::exp(*exponent));
  if (!magnitude) return std::nullopt;
  const bool odd = std::fmod(std::round(y), 2.0L) != 0;
  return x < 0 && odd ? -*magnitude : *magnitude;
}

std::optional<long double> apply_operator(char op, long double x, long double y) {
  switch (op) {
    case '^':
      return power(x, y);
    case '/':
      if (y == 0) return std::nullopt;
      return unless_faulted(x / y);
    case '*':
      return unless_faulted(x * y);
    case subtraction:
      return unless_faulted(x - y);
    default:
      return unless_faulted(x + y);
  }
}

}  // namespace

std::optional<long double> evaluate_simple_expression(std::string text) {
  merge_leading_signs(text);
  rename_binary_operators(text);
  for (const char op : passes) {
    // Everything left of an earlier occurrence's result has no `op` any more.
    std::size_t from = 0;
    for (auto at = text.find(op); at != std::string::npos; at = text.find(op, from)) {
      std::size_t left = at;
      while (left > 0 && is_operand_character(text[left - 1])) --left;
      std::size_t right = at + 1;
      while (right < text.size() && is_operand_character(text[right])) ++right;

      const auto x = read_operand(std::string_view(text).substr(left, at - left));
      const auto y = read_operand(std::string_view(text).substr(at + 1, right - at - 1));
      if (!x || !y) return std::nullopt;
      const auto result = apply_operator(op, *x, *y);
      if (!result) return std::nullopt;
      text.replace(left, right - left, scientific_text(*result));
      from = left;
    }
  }
  return read_operand(text);
}

}  // namespace ui
