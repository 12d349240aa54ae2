/*
 * Turns the form notation into entries, the entries into window lines, and the lines into a box
 * just large enough for them. Fields count from 1, while entries and lines are indexed from 0. The
 * widths measured here must agree with the texts built in ui/form_view.cpp, which cuts or pads
 * each line to inner_width.
 */
#include "ui/form_layout.h"

#include <algorithm>

namespace ui {
namespace {

// Room a field value needs when it is shown as "indefinido".
constexpr int undefined_room = 11;

// An empty text gives one empty entry, and a trailing separator adds an empty last one. The pieces
// are views into the caller's text.
std::vector<std::string_view> split_entries(std::string_view text) {
  std::vector<std::string_view> entries;
  for (;;) {
    const std::size_t cut = text.find('\\');
    entries.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) return entries;
    text.remove_prefix(cut + 1);
  }
}

// The value part after the first "@": units, or first/second@units for a choice.
void parse_value_part(std::string_view rest, form_entry& entry) {
  // A choice needs both a second "@" and a "/" before it: "si/no@" gives two choices and no units,
  // while "m/s" is all units.
  const std::size_t second_at = rest.find('@');
  if (second_at != std::string_view::npos) {
    const std::string_view choices = rest.substr(0, second_at);
    const std::size_t slash = choices.find('/');
    if (slash != std::string_view::npos) {
      entry.choices[0] = choices.substr(0, slash);
      entry.choices[1] = choices.substr(slash + 1);
      entry.units = rest.substr(second_at + 1);
      return;
    }
  }
  entry.units = rest;
}

form_entry parse_entry(std::string_view text) {
  form_entry entry;
  // The heading ends at the first "/" before the value place; a choice's "/" comes after it.
  const std::size_t at = text.find('@');
  // Searching only before the "@" keeps a "/" in the units out of the heading: "Datos/Peso@kg" has
  // the heading "Datos", "Peso@m/s" has none.
  const std::size_t slash = text.substr(0, at).find('/');
  if (slash != std::string_view::npos) {
    entry.heading = text.substr(0, slash);
    text.remove_prefix(slash + 1);
  }
  // Searched again because removing the heading shifted the positions.
  const std::size_t value_place = text.find('@');
  entry.label = text.substr(0, value_place);
  if (value_place != std::string_view::npos) {
    entry.has_value_place = true;
    parse_value_part(text.substr(value_place + 1), entry);
  }
  return entry;
}

int length(const std::string& text) { return static_cast<int>(text.size()); }

// Short values get the room of the undefined text instead. With a 4-letter label, width 3 and no
// units give 4 + 1 + 11 = 16; width 6 and 2-letter units give 4 + 1 + 10 = 15.
int field_line_measure(const form_entry& entry, int width) {
  const int value_room = width + length(entry.units) + 1 < 9 ? undefined_room
                                                              : width + length(entry.units) + 2;
  return length(entry.label) + 1 + value_room;
}

}  // namespace

std::vector<form_entry> parse_form_text(std::string_view form_text) {
  std::vector<form_entry> entries;
  for (std::string_view text : split_entries(form_text)) {
    if (static_cast<int>(entries.size()) == max_form_fields) break;
    entries.push_back(parse_entry(text));
  }
  return entries;
}

int choice_width(const form_entry& entry) {
  return std::max(length(entry.choices[0]), length(entry.choices[1]));
}

// The span must reach index field_count(), since fields[k] is read for each entry.
form_layout lay_out_form(std::string_view form_text, std::span<const form_field> fields, int column,
                         int row) {
  form_layout layout;
  layout.entries = parse_form_text(form_text);
  int widest = 0;
  for (int k = 1; k <= layout.field_count(); ++k) {
    const form_entry& entry = layout.entries[static_cast<std::size_t>(k - 1)];
    const form_field& field = fields[static_cast<std::size_t>(k)];
    if (!entry.heading.empty()) {
      layout.lines.push_back({k, form_line_kind::heading});
      widest = std::max(widest, length(entry.heading) + 1);
    }
    if (field.kind == text_line && !entry.has_value_place) {
      layout.lines.push_back({k, form_line_kind::text});
      // One less than the label, because inner_width adds one back: a plain line fits its text
      // exactly, with no margin.
      widest = std::max(widest, length(entry.label) - 1);
    } else {
      const int width = field.kind == choice_field ? choice_width(entry) : field.width;
      layout.lines.push_back({k, form_line_kind::field});
      widest = std::max(widest, field_line_measure(entry, width));
    }
  }
  const int line_count = static_cast<int>(layout.lines.size());
  // The frame takes one cell on each side: three lines at row 5 fill rows 6 to 8, and the box ends
  // at row 9.
  layout.box = {column, row, column + widest + 2, row + line_count + 1};
  layout.inner_width = widest + 1;
  return layout;
}

int form_layout::field_row(int field) const {
  // A heading carries the same field number and comes first, so it must be skipped here.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].field == field && lines[i].kind != form_line_kind::heading) return static_cast<int>(i) + 1;
  return 0;
}

int form_layout::heading_row(int field) const {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].field == field && lines[i].kind == form_line_kind::heading) return static_cast<int>(i) + 1;
  return 0;
}

int form_layout::value_column(int field) const {
  // A blank, the label and another blank come before the value: a 4-letter label puts it at column
  // 7.
  return length(entries[static_cast<std::size_t>(field - 1)].label) + 3;
}

}  // namespace ui
