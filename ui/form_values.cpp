/*
 * Reaches a field's variable through the pointer type that its kind implies, for showing, checking
 * and storing. Callers must run number_fits_field before store_number, which converts without
 * checking. Both stores clear the undefined flag.
 */
#include "ui/form_values.h"

#include <cmath>
#include <cstdint>

#include "common/real6.h"
#include "ui/numbers.h"

namespace ui {
namespace {

template <typename T>
T& variable(const form_field& field) {
  // A pointer type that does not match the kind makes std::get throw.
  return *std::get<T*>(field.value_ref);
}

// The largest magnitude a real field takes: 1E38 as the 6-byte real holds it, so that the
// saturation value stands for an infinite one can be typed.
long double real_limit() {
  static const long double limit = common::round_to_real6(1e38L);
  return limit;
}

}  // namespace

std::string field_value_text(const form_field& field) {
  switch (field.kind) {
    case real_fixed:
    case real_exponent:
      return format_real(variable<common::real6>(field), field.width, field.kind);
    case integer16: return int_text(variable<std::int16_t>(field));
    case integer32: return int_text(variable<std::int32_t>(field));
    // Editing starts from this text, so whatever is cut here is lost once the edit is confirmed.
    case text_field: return variable<std::string>(field).substr(0, field.width);
    case choice_field: return variable<std::string>(field);
    default: return {};
  }
}

bool number_fits_field(const form_field& field, long double value) {
  // Zero passes under either sign rule.
  if (field.sign_rule == non_negative && value < 0) return false;
  if (field.sign_rule == non_positive && value > 0) return false;
  const long double magnitude = std::fabs(value);
  switch (field.kind) {
    // Fractions up to the limit pass because storing truncates: 32767.9 becomes 32767, while
    // -32768 is refused.
    case integer16: return magnitude < 32768.0L;
    case integer32: return magnitude <= 2147483647.0L;
    default: return magnitude <= real_limit();
  }
}

void store_number(form_field& field, long double value) {
  switch (field.kind) {
    // The range must already be checked, as converting a value outside the integer type is
    // undefined; -2.7 is stored as -2.
    case integer16: variable<std::int16_t>(field) = static_cast<std::int16_t>(std::trunc(value)); break;
    case integer32: variable<std::int32_t>(field) = static_cast<std::int32_t>(std::trunc(value)); break;
    default: variable<common::real6>(field) = value; break;
  }
  field.undefined = false;
}

void store_text(form_field& field, const std::string& text) {
  variable<std::string>(field) = text;
  field.undefined = false;
}

}  // namespace ui
