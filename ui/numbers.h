// Numbers as text, and typed expressions as numbers. Texts are code page 437 (plain ASCII
// here). Non-finite values, which no 6-byte real holds, are written "INF", "-INF" or "NAN".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/real6.h"

namespace ui {

// form 0 fixed point, 1 exponent form, 2 and 3 rounded integer, any other form the empty
// text; width counts a minus sign. Decimals are rounded half away from zero on the exact
// decimal digits (form 1 cuts them instead, as exponent_text does).
std::string format_real(long double x, int width, int form);
// " 1.2345000000E+03": sign or blank, mantissa cut to 10 decimals, two exponent digits (more
// only beyond the 6-byte range, where two would show a wrong value).
std::string exponent_text(long double x);
std::string int_text(long long n);
std::string hex_word(std::uint16_t n);
// The run-time library's 23-character scientific text: " 1.23450000000000E+0003", blank or
// "-", 15 significant digits rounded to nearest, four exponent digits.
std::string scientific_text(long double x);

struct real_evaluation {
  common::real6 value;  // 0 on error
  bool eval_error = false;
};
struct integer_evaluation {
  std::int32_t value = 0;  // rounded, halves away from zero; 0 on error
  bool eval_error = false;
};

// Evaluates a typed expression ("2*PI/3", "SQRT(2)/2"). Never traps: arithmetic faults and a
// result beyond the 6-byte range are evaluation errors.
real_evaluation evaluate(std::string_view text);
integer_evaluation evaluate_integer(std::string_view text);

}  // namespace ui
