// The form text notation and the box it needs. A form text is a list of entries separated by
// "\", one per field in field order:
//   [heading]/label@[units]               kinds 0 to 4
//   [heading]/label@first/second@[units]   kind 5 (two-way choice)
//   [heading]/text                         kind 6 (a line without a field)
// A heading is a line of its own above the field.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit.h"

namespace ui {

constexpr int max_form_fields = 10;

struct form_entry {
  std::string heading;  // empty: none
  std::string label;    // for a line without "@", its whole text
  std::string units;
  std::string choices[2];
  bool has_value_place = false;  // the entry holds an "@"
};

// At most max_form_fields entries; further ones are ignored.
std::vector<form_entry> parse_form_text(std::string_view form_text);

// The width of a choice field: its longer choice.
int choice_width(const form_entry& entry);

enum class form_line_kind { heading, field, text };

struct form_line {
  int field = 1;  // 1-based
  form_line_kind kind = form_line_kind::field;
};

struct form_box {
  int x1 = 1, y1 = 1, x2 = 1, y2 = 1;
  bool matches(const window_rect& r) const {
    return x1 == r.x1 && y1 == r.y1 && x2 == r.x2 && y2 == r.y2;
  }
};

struct form_layout {
  std::vector<form_entry> entries;  // entries[k - 1] describes field k
  std::vector<form_line> lines;     // window row r shows lines[r - 1]
  form_box box;
  int inner_width = 0;  // the text area's width

  int field_count() const { return static_cast<int>(entries.size()); }
  int field_row(int field) const;
  int heading_row(int field) const;  // 0 when the field has no heading
  // The window column of the field's value: after the label and one blank.
  int value_column(int field) const;
};

// fields[k] is the table entry of field k (index 0 unused). A field of kind 6 whose entry has
// a value place (a disabled field) keeps the measure of its field line, so that disabling a
// field does not change the box.
form_layout lay_out_form(std::string_view form_text, std::span<const form_field> fields, int column,
                         int row);

}  // namespace ui
