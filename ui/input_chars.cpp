/*
 * Supplies the character sets as views that stay valid after the call, and maps a field kind to
 * its set and to the keys that may open it.
 */
#include "ui/input_chars.h"

#include <string>

#include "ui/toolkit.h"

namespace ui {
namespace {

std::string all_from_blank() {
  std::string chars;
  // The counter is an int because an 8-bit one could not pass 255 and the loop would not end.
  for (int ch = ' '; ch <= 255; ++ch) chars += static_cast<char>(ch);
  return chars;
}

}  // namespace

std::string_view integer_chars() { return "()*+-/0123456789"; }

std::string_view fixed_real_chars() { return "()*+-/0123456789.^EIPeip"; }

std::string_view exponent_real_chars() {
  return "()*+-./^0123456789ACDEFGILNOPQRSTUXacdefgilnopqrstux";
}

std::string_view text_chars() {
  // Static, since the returned view points into this string.
  static const std::string chars = all_from_blank();
  return chars;
}

std::string_view allowed_chars_of_kind(int kind) {
  switch (kind) {
    case real_fixed: return fixed_real_chars();
    case real_exponent: return exponent_real_chars();
    case integer16:
    case integer32: return integer_chars();
    case text_field: return text_chars();
    default: return {};
  }
}

// Narrower than the allowed set: '*' or a function letter is accepted inside a real but does not
// open the field.
bool begins_value(int kind, std::uint8_t ch) {
  const bool digit = ch >= '0' && ch <= '9';
  switch (kind) {
    case real_fixed:
    case real_exponent: return digit || ch == '(' || ch == '-' || ch == '.';
    case integer16:
    case integer32: return digit || ch == '(' || ch == '-';
    case text_field: return ch >= ' ';
    default: return false;
  }
}

}  // namespace ui
