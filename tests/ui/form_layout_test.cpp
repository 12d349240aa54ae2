/*
 * Checks the geometry of a form without a screen or keys. A form text is parsed into entries, then
 * the entries and a field table are measured together into a window rectangle plus the rows and
 * columns that drawing needs. Field numbers count entries from 1, so text and field table must be
 * in the same order. Expected sizes are written as numbers, so a change to a measuring rule shows
 * up here first.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/cp437.h"
#include "ui/form_layout.h"

namespace {

using ui::form_line_kind;

// A field table whose fields 1.. have the given kinds and widths.
std::array<ui::form_field, 11> table(std::initializer_list<std::pair<int, int>> kinds_and_widths) {
  // Element 0 stays at its defaults because fields are numbered from 1. That leaves room for ten
  // pairs; an eleventh would be written past the end of the array.
  std::array<ui::form_field, 11> fields{};
  int k = 1;
  for (auto [kind, width] : kinds_and_widths) {
    fields[static_cast<std::size_t>(k)].kind = static_cast<std::uint8_t>(kind);
    fields[static_cast<std::size_t>(k)].width = static_cast<std::uint8_t>(width);
    ++k;
  }
  return fields;
}

// In an entry, the slash ends the heading and the first @ marks where the value goes. Two words
// joined by a slash and closed by another @ are choices, and what follows is the units.
TEST(FormLayout, EntriesSplitIntoHeadingLabelChoicesAndUnits) {
  using common::operator""_cp;
  const auto entries = ui::parse_form_text(
      "/Periodo :@muestras\\Primera muestra:/@\\/Secuencia@real/compleja@bits\\/Una línea\\Título/texto"_cp);
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].heading, "");
  EXPECT_EQ(entries[0].label, "Periodo :");
  EXPECT_EQ(entries[0].units, "muestras");
  EXPECT_TRUE(entries[0].has_value_place);
  EXPECT_EQ(entries[1].heading, "Primera muestra:");
  EXPECT_EQ(entries[1].label, "");
  EXPECT_EQ(entries[2].label, "Secuencia");
  EXPECT_EQ(entries[2].choices[0], "real");
  EXPECT_EQ(entries[2].choices[1], "compleja");
  EXPECT_EQ(entries[2].units, "bits");
  EXPECT_EQ(ui::choice_width(entries[2]), 8);
  EXPECT_EQ(entries[3].label, "Una línea"_cp);
  EXPECT_FALSE(entries[3].has_value_place);
  EXPECT_EQ(entries[4].heading, "Título"_cp);
  EXPECT_EQ(entries[4].label, "texto");
}

// Only a second @ turns "rad/s" into two choices. Without it the whole rest is units, slash
// included.
TEST(FormLayout, UnitsWithASlashAreNotChoices) {
  const auto entries = ui::parse_form_text("/w :@rad/s");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].units, "rad/s");
  EXPECT_EQ(entries[0].choices[0], "");
}

// Eleven entries go in and ten come out, which matches the ten usable elements of the field table.
TEST(FormLayout, AtMostTenEntries) {
  EXPECT_EQ(ui::parse_form_text("/a@\\/b@\\/c@\\/d@\\/e@\\/f@\\/g@\\/h@\\/i@\\/j@\\/k@").size(), 10u);
}

// With L as the widest measure, x2 is x1 + L + 2 and y2 is y1 + lines + 1: L = 15 and two lines at
// (10, 5) give 27 and 8. The _cp texts matter for the measure, since an accented letter takes two
// bytes in UTF-8 and would widen the box by one.
TEST(FormLayout, BoxFollowsTheWidestLineAndTheLineCount) {
  using common::operator""_cp;
  struct box_case {
    std::string text;
    std::array<ui::form_field, 11> fields;
    int x2, y2;  // for a form at (10, 5)
  } cases[] = {
      // label 3 + 1, room for "indefinido" 11: L = 15
      {"/a :@\\/b :@", table({{2, 2}, {2, 2}}), 27, 8},
      // at width + units + 1 = 9 "indefinido" no longer sets the room: 4 + 8 + 2 = 14
      {"/a :@", table({{2, 7}}), 27, 7},
      {"/a :@", table({{2, 8}}), 26, 7},
      {"/a :@s", table({{2, 7}}), 26, 7},
      // 17 + 1 + 9 + 8 + 2 = 37
      {"/Periodo         :@muestras", table({{3, 9}}), 49, 7},
      // headings measure their length + 1 (21) and count as lines
      {"Primera muestra:/@\\Número de muestras :/@"_cp, table({{3, 5}, {3, 5}}), 33, 10},
      // a choice is as wide as its longer choice: 9 + 1 + 8 + 2 = 20
      {"/Secuencia@real/compleja@", table({{5, 0}}), 32, 7},
      // a text line measures its length - 1 (29), wider than the field (15)
      {"/a :@\\/" + std::string(30, 'x'), table({{2, 2}, {6, 0}}), 41, 8},
      // a disabled field keeps the measure of its field line
      {"/Periodo         :@muestras", table({{6, 9}}), 49, 7},
  };
  for (const auto& c : cases) {
    const ui::form_layout layout = ui::lay_out_form(c.text, c.fields, 10, 5);
    EXPECT_EQ(layout.box.x1, 10) << c.text;
    EXPECT_EQ(layout.box.y1, 5) << c.text;
    EXPECT_EQ(layout.box.x2, c.x2) << c.text;
    EXPECT_EQ(layout.box.y2, c.y2) << c.text;
    EXPECT_EQ(layout.inner_width, c.x2 - 10 - 1) << c.text;
  }
}

TEST(FormLayout, BoardParameterFormAt49And13) {
  const ui::form_layout layout = ui::lay_out_form("/a :@\\/b :@", table({{2, 2}, {2, 2}}), 49, 13);
  EXPECT_EQ(layout.box.x1, 49);
  EXPECT_EQ(layout.box.x2, 66);
  EXPECT_EQ(layout.box.y1, 13);
  EXPECT_EQ(layout.box.y2, 16);
}

// A text line uses up a field number as well as a row, so the last entry is field 4 and stands on
// row 5, after one heading. Row 0 means that the field has no heading.
TEST(FormLayout, HeadingsTakeTheRowAboveTheirField) {
  const ui::form_layout layout =
      ui::lay_out_form("/a :@\\Cabecera/b :@\\/nota\\/c :@", table({{2, 2}, {2, 2}, {6, 0}, {2, 2}}), 1, 1);
  ASSERT_EQ(layout.lines.size(), 5u);
  EXPECT_EQ(layout.field_row(1), 1);
  EXPECT_EQ(layout.heading_row(1), 0);
  EXPECT_EQ(layout.heading_row(2), 2);
  EXPECT_EQ(layout.field_row(2), 3);
  EXPECT_EQ(layout.lines[3].kind, form_line_kind::text);
  EXPECT_EQ(layout.field_row(4), 5);
  EXPECT_EQ(layout.value_column(1), 6);  // " a : " then the value
}

}  // namespace
