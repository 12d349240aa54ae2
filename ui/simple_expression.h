// One group of a typed expression: a text without parentheses, such as "5+-2*3".
#pragma once

#include <optional>
#include <string>

namespace ui {

// Rewrites the text operator by operator until one number is left, and reads it. Passes run
// in the order ^ / * - +, each from left to right; every result replaces its operator and
// operands as scientific_text, so intermediate values keep 15 significant digits. Blanks
// inside operands are skipped. Nothing when an operand is not a number or a step faults.
std::optional<long double> evaluate_simple_expression(std::string text);

}  // namespace ui
