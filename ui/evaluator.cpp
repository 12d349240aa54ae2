#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "common/real6.h"
#include "ui/expression_functions.h"
#include "ui/number_syntax.h"
#include "ui/numbers.h"
#include "ui/simple_expression.h"

namespace ui {

namespace {

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_digit_or_point(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// A group's value written straight after a digit, or followed by one, would be read as one
// number with it ("2(3)" as 23, "(2)3" as 2E3); such a text is refused instead. Blanks are
// looked through, as operands skip them.
bool glued_to_a_number(const std::string& text, std::size_t start, std::size_t end) {
  const auto before = start == 0 ? std::string::npos : text.find_last_not_of(' ', start - 1);
  const auto after = text.find_first_not_of(' ', end);
  return (before != std::string::npos && is_digit_or_point(text[before])) ||
         (after != std::string::npos && is_digit_or_point(text[after]));
}

// Storing rounds to nearest, so the 6-byte range ends halfway between the largest value and
// the next power of two, 2^127 (the largest significand is odd, so the halfway point rounds
// up). A result beyond it cannot be stored, so it is an evaluation error.
bool fits_real6(long double x) {
  const long double largest = common::real6::largest();
  return std::fabs(x) < (largest + std::ldexp(1.0L, 127)) / 2;
}

// Replaces the innermost group, function name included, by its value until none is left.
std::optional<long double> evaluate_groups(std::string_view typed) {
  if (typed.empty()) return std::nullopt;
  std::string text = "(" + std::string(typed) + ")";
  // No ")" lies before the last replacement, which holds none.
  std::size_t from = 0;
  for (auto close = text.find(')'); close != std::string::npos; close = text.find(')', from)) {
    const auto open = text.rfind('(', close);
    if (open == std::string::npos) return std::nullopt;
    const auto inside = evaluate_simple_expression(text.substr(open + 1, close - open - 1));
    if (!inside) return std::nullopt;

    std::size_t name_start = open;
    while (name_start > 0 && is_letter(text[name_start - 1])) --name_start;
    std::string name = text.substr(name_start, open - name_start);
    for (char& c : name) c = to_upper(c);
    const auto value = apply_function(name, *inside);
    if (!value || glued_to_a_number(text, name_start, close + 1)) return std::nullopt;

    std::string written = scientific_text(*value);
    if (written[0] == ' ') written.erase(0, 1);
    text.replace(name_start, close + 1 - name_start, written);
    from = name_start;
  }
  return read_number(text);
}

}  // namespace

real_evaluation evaluate(std::string_view text) {
  const auto value = evaluate_groups(text);
  if (!value || !fits_real6(*value)) return {common::real6{}, true};
  return {common::real6(*value), false};
}

integer_evaluation evaluate_integer(std::string_view text) {
  const real_evaluation real = evaluate(text);
  if (real.eval_error) return {0, true};
  const long double rounded = std::round(static_cast<long double>(real.value));
  if (rounded < std::numeric_limits<std::int32_t>::min() ||
      rounded > std::numeric_limits<std::int32_t>::max())
    return {0, true};
  return {static_cast<std::int32_t>(rounded), false};
}

}  // namespace ui
