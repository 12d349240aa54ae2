/*
 * Checks the rules behind the rows of the specification screen without opening a screen or reading
 * a key. A record from initial_system() gets a few fields set directly, and the row functions then
 * tell which rows are in use and what text each shows. The partner, typed-character and edit-width
 * rules depend on the row number alone. Rows count from 1, and the order, or the length of a FIR
 * filter, is row 13.
 */
#include "systems/entry/specification_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/cp437.h"
#include "systems/design/system_record.h"

namespace {

using common::operator""_cp;
using namespace systems;

// One combination of filter codes and the rows it must enable, in ascending order because rows_of
// lists them that way and the vectors are compared element by element.
struct rows_case {
  std::uint8_t tipo, aproximacion, datos;
  bool viewing;
  std::vector<int> rows;
};

// Lists the set as row numbers, so that a failed comparison prints them. An empty set gives an
// empty list, as the given system expects.
std::vector<int> rows_of(row_set set) {
  std::vector<int> rows;
  for (int r = 1; r <= specification_row_count; ++r)
    if (contains(set, r)) rows.push_back(r);
  return rows;
}

TEST(SpecificationRows, EnabledRowsFollowDatosTypeAndApproximation) {
  const rows_case cases[] = {
      // Butterworth: only what the way of giving the filter asks for.
      {tipo_paso_bajo, aprox_butterworth, datos_paso_y_atenuada, false, {1, 2, 3, 7, 8, 9}},
      {tipo_paso_bajo, aprox_butterworth, datos_orden_y_paso, false, {1, 2, 3, 13}},
      {tipo_paso_bajo, aprox_butterworth, datos_orden_y_atenuada, false, {7, 8, 9, 13}},
      {tipo_paso_alto, aprox_butterworth, datos_orden_y_paso, false, {1, 2, 3, 13}},
      {tipo_paso_banda, aprox_butterworth, datos_paso_y_atenuada, false, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12}},
      {tipo_paso_banda, aprox_butterworth, datos_orden_y_atenuada, false, {7, 8, 9, 10, 11, 12, 13}},
      {tipo_elimina_banda, aprox_butterworth, datos_paso_y_atenuada, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {tipo_elimina_banda, aprox_butterworth, datos_orden_y_paso, false, {1, 2, 3, 4, 5, 6, 13}},
      // Chebychev always asks for the passband edges, without a second passband attenuation.
      {tipo_paso_bajo, aprox_chebychev, datos_orden_y_atenuada, false, {1, 2, 7, 8, 9, 13}},
      {tipo_elimina_banda, aprox_chebychev, datos_paso_y_atenuada, false, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}},
      {tipo_paso_banda, aprox_chebychev, datos_orden_y_atenuada, false, {1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 13}},
      // Inverse Chebychev always asks for the stopband edges, without a second stopband one.
      {tipo_paso_bajo, aprox_chebychev_inverso, datos_orden_y_paso, false, {1, 2, 3, 7, 8, 13}},
      {tipo_paso_banda, aprox_chebychev_inverso, datos_paso_y_atenuada, false, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}},
      {tipo_elimina_banda, aprox_chebychev_inverso, datos_orden_y_paso, false, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13}},
      // Elliptic: both.
      {tipo_paso_alto, aprox_eliptica, datos_orden_y_paso, false, {1, 2, 3, 7, 8, 13}},
      {tipo_paso_alto, aprox_eliptica, datos_orden_y_atenuada, false, {1, 2, 7, 8, 9, 13}},
      {tipo_paso_banda, aprox_eliptica, datos_paso_y_atenuada, false, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}},
      // FIR: every row of the type, the length included.
      {tipo_paso_bajo, aprox_fir, datos_fir, false, {1, 2, 3, 7, 8, 9, 13}},
      {tipo_paso_banda, aprox_fir, datos_fir, false, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13}},
      {tipo_elimina_banda, aprox_fir, datos_fir, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}},
      // Viewing shows the order a design computed.
      {tipo_paso_bajo, aprox_butterworth, datos_paso_y_atenuada, true, {1, 2, 3, 7, 8, 9, 13}},
      {tipo_paso_bajo, aprox_butterworth, datos_orden_y_paso, true, {1, 2, 3, 13}},
      // A given system uses no row of a specification.
      {tipo_paso_bajo, aprox_butterworth, datos_ceros_y_polos, false, {}},
  };
  for (const rows_case& c : cases) {
    tipo_ficha_filtro r = initial_system();
    r.tipo = c.tipo;
    r.aproximacion = c.aproximacion;
    r.datos = c.datos;
    // The codes are cast to int because a std::uint8_t would be printed as a character.
    EXPECT_EQ(rows_of(enabled_rows(r, c.viewing)), c.rows)
        << int(c.tipo) << "/" << int(c.aproximacion) << "/" << int(c.datos) << (c.viewing ? " viewing" : "");
  }
}

TEST(SpecificationRows, RowTexts) {
  tipo_ficha_filtro r = initial_system();
  // Fields are set directly, so the pair has to be given in agreement: pi/4 divided by 2 pi is
  // 0.125.
  r.wp1 = 0.785398163397448L;
  r.fp1 = 0.125L;
  r.ap1 = 3;
  r.aa1 = 180;
  r.wa2 = 1e-3L;
  r.n = 4;
  struct text_case {
    int row;
    std::string text;
  };
  // Rows 7 and 12 keep what initial_system() gave them, so they read as undefined.
  const text_case cases[] = {
      {1, "wp1 = 7.85398E-01 rad"},
      {2, "fp1 = 1.25000E-01"},
      {3, "αp1 = 3.0000 dB"_cp},
      {9, "αa1 = 180.0000 dB"_cp},
      {10, "wa2 = 1.00000E-03 rad"},
      {7, "wa1 indefinido"},
      {12, "αa2 indefinido"_cp},
      {13, "n = 4"},
  };
  for (const text_case& c : cases) EXPECT_EQ(row_text(r, c.row), c.text) << c.row;

  r.datos = datos_fir;
  // row_text prints n unchanged under the label L. Adding one to turn an order into a length is
  // left to the screen.
  r.n = 21;
  EXPECT_EQ(row_text(r, order_row), "L = 21");
  r.n = -1;
  EXPECT_EQ(row_text(r, order_row), "L indefinido");
}

TEST(SpecificationRows, PartnersAndTypedCharacters) {
  // Entry k belongs to row k + 1, and 0 means no partner. Pairs point at each other, as 1 and 2
  // do; attenuations and the order stand alone.
  const int partners[] = {2, 1, 0, 5, 4, 0, 8, 7, 0, 11, 10, 0, 0};
  for (int row = 1; row <= specification_row_count; ++row) EXPECT_EQ(partner_row(row), partners[row - 1]) << row;

  // A character may be allowed inside an edit and still not open one: + in row 1 is typed only
  // once the edit is open.
  struct chars_case {
    int row;
    std::uint8_t ch;
    bool allowed, begins;
  };
  const chars_case cases[] = {
      {1, 'S', true, false}, {1, 'x', true, false}, {1, 'B', false, false}, {1, '.', true, true},
      {1, '(', true, true},  {1, '-', true, true},  {1, '7', true, true},   {1, '+', true, false},
      {3, 'S', false, false}, {3, 'p', true, false}, {3, 'e', true, false}, {3, '^', true, false},
      {3, '.', true, true},  {13, '.', false, false}, {13, 'P', false, false}, {13, '^', true, false},
      {13, '(', true, true}, {13, '-', true, true},  {13, '3', true, true},
  };
  for (const chars_case& c : cases) {
    EXPECT_EQ(row_allowed_chars(c.row).find(static_cast<char>(c.ch)) != std::string_view::npos, c.allowed)
        << c.row << " " << c.ch;
    EXPECT_EQ(row_edit_begins_with(c.row, c.ch), c.begins) << c.row << " " << c.ch;
  }
  // Widths count characters, so plain digits in the order row reach 99 at most.
  EXPECT_EQ(row_edit_width(1), 11);
  EXPECT_EQ(row_edit_width(6), 8);
  EXPECT_EQ(row_edit_width(13), 2);
}

}  // namespace
