// A form field's variable seen through its kind: the text the form shows for it, the rules
// a typed number must obey, and the storing of an accepted value.
#pragma once

#include <string>

#include "ui/toolkit.h"

namespace ui {

// Pre (for all three): value_ref holds the pointer type of the kind (real6* for kinds 0 and
// 1, int16_t* for 2, int32_t* for 3, std::string* for 4 and 5).

// The value as shown and as editing starts from it: reals formatted in width characters in
// the field's form, integers in full, a text cut to width, a choice as it stands.
std::string field_value_text(const form_field& field);

// Whether an evaluated number may be stored in a numeric field (kinds 0 to 3).
bool number_fits_field(const form_field& field, long double value);

// Stores an accepted number (integers truncated towards zero) or text, and marks the field
// defined.
void store_number(form_field& field, long double value);
void store_text(form_field& field, const std::string& text);

}  // namespace ui
