// The characters each kind of typed value accepts, shared by the form fields and the
// stand-alone inputs so that a field and an input of the same type take the same keys.
#pragma once

#include <cstdint>
#include <string_view>

namespace ui {

// Parentheses, * + - / and the digits.
std::string_view integer_chars();
// The integer characters plus the point, ^ and E, I, P in either case (numbers, exponents, PI).
std::string_view fixed_real_chars();
// Parentheses, * + - . / ^, the digits and the letters of the function names in either case.
std::string_view exponent_real_chars();
// Every character from the blank up.
std::string_view text_chars();

// The allowed characters of a form field of kind (field_kind); empty for choices and lines.
std::string_view allowed_chars_of_kind(int kind);

// Whether a plain key typed on a field of kind starts editing it at once, becoming the
// editor's first keystroke.
bool begins_value(int kind, std::uint8_t ch);

}  // namespace ui
