/*
 * Describes the rows of the specification screen: which field each one shows, how it is labelled,
 * formatted and typed, and which rows are enabled for a record. The real-valued rows come from one
 * table, while the order row lies outside it and is tested for first. Enabled rows are computed as
 * bit sets, by intersecting what datos, type and approximation allow and adding the edges an
 * approximation needs anyway.
 */
#include "systems/entry/specification_rows.h"

#include <array>

#include "common/cp437.h"
#include "ui/decimal_text.h"
#include "ui/input_chars.h"
#include "ui/numbers.h"
#include "ui/toolkit.h"

namespace systems {
namespace {


struct row_description {
  const char* label;  // UTF-8
  row_kind kind;
  const char* unit;
  common::real6 tipo_ficha_filtro::*field;
};

using T = tipo_ficha_filtro;
// The position in the table is the row number less one. Rows run in threes of pulsation,
// normalised frequency and attenuation, and partner_row and the row sets depend on that order.
const std::array<row_description, 12> real_rows{{
    {"wp1", row_kind::frequency, "rad", &T::wp1},
    {"fp1", row_kind::frequency, "", &T::fp1},
    {"αp1", row_kind::attenuation, "dB", &T::ap1},
    {"wp2", row_kind::frequency, "rad", &T::wp2},
    {"fp2", row_kind::frequency, "", &T::fp2},
    {"αp2", row_kind::attenuation, "dB", &T::ap2},
    {"wa1", row_kind::frequency, "rad", &T::wa1},
    {"fa1", row_kind::frequency, "", &T::fa1},
    {"αa1", row_kind::attenuation, "dB", &T::aa1},
    {"wa2", row_kind::frequency, "rad", &T::wa2},
    {"fa2", row_kind::frequency, "", &T::fa2},
    {"αa2", row_kind::attenuation, "dB", &T::aa2},
}};

// Valid for rows 1 to 12 only; the order row has no entry, so callers must branch on it
// beforehand.
const row_description& real_row(int row) { return real_rows[static_cast<std::size_t>(row - 1)]; }

// Digits and the operators, without the point: the order is a whole number.
constexpr std::string_view order_chars = "()*+-/0123456789^";

constexpr int frequency_width = 11, attenuation_width = 8, order_width = 2;

// Bit r stands for row r and bit 0 stays unused: rows_from(1, 3) sets bits 1, 2 and 3, which is
// 14.
constexpr row_set rows_from(int first, int last) {
  row_set set = 0;
  for (int r = first; r <= last; ++r) set = static_cast<row_set>(set | 1u << r);
  return set;
}
constexpr row_set with(row_set set, int row) { return static_cast<row_set>(set | 1u << row); }
constexpr row_set without(row_set set, int row) { return static_cast<row_set>(set & ~(1u << row)); }

constexpr row_set all_rows = rows_from(1, 13);
constexpr row_set passband_pulsations = with(with(with(with(0, 1), 2), 4), 5);     // wp, fp
constexpr row_set stopband_pulsations = with(with(with(with(0, 7), 8), 10), 11);   // wa, fa

// D: the rows of the way the filter is given.
constexpr row_set rows_of_datos(std::uint8_t datos) {
  switch (datos) {
    case datos_orden_y_paso: return with(rows_from(1, 6), order_row);
    case datos_paso_y_atenuada: return rows_from(1, 12);
    case datos_orden_y_atenuada: return rows_from(7, 13);
    case datos_fir: return all_rows;
    default: return 0;
  }
}

// T: the rows of the type (edges of one side only for low-pass and high-pass).
constexpr row_set rows_of_tipo(std::uint8_t tipo) {
  constexpr row_set one_sided = with(rows_from(1, 3) | rows_from(7, 9), order_row);
  switch (tipo) {
    case tipo_paso_bajo:
    case tipo_paso_alto: return one_sided;
    // A band-pass has a single passband, so the second passband attenuation, row 6, drops out; a
    // band-stop loses row 12 for the same reason.
    case tipo_paso_banda: return without(all_rows, 6);
    case tipo_elimina_banda: return without(all_rows, 12);
    default: return 0;
  }
}

// A: the rows the approximation can use.
constexpr row_set rows_of_aproximacion(std::uint8_t aproximacion) {
  switch (aproximacion) {
    case aprox_butterworth:
    case aprox_fir: return all_rows;
    // Agrees with fill_partner_attenuations, which leaves ap2 alone under Chebychev and aa2 alone
    // under inverse Chebychev.
    case aprox_chebychev: return without(all_rows, 6);
    case aprox_chebychev_inverso: return without(all_rows, 12);
    case aprox_eliptica: return without(without(all_rows, 6), 12);
    default: return 0;
  }
}

// X: the edges the approximation needs whatever the way of giving the filter.
constexpr row_set rows_always_needed(std::uint8_t aproximacion) {
  // These are the edges that the check demands through passband_needed and stopband_needed, so
  // they must be open for entry even when datos names only the other band.
  switch (aproximacion) {
    case aprox_chebychev: return passband_pulsations;
    case aprox_chebychev_inverso: return stopband_pulsations;
    case aprox_eliptica: return passband_pulsations | stopband_pulsations;
    default: return 0;
  }
}

}  // namespace

row_kind kind_of_row(int row) { return row == order_row ? row_kind::order : real_row(row).kind; }

int row_edit_width(int row) {
  switch (kind_of_row(row)) {
    case row_kind::frequency: return frequency_width;
    case row_kind::attenuation: return attenuation_width;
    case row_kind::order: break;
  }
  return order_width;
}

std::string_view row_allowed_chars(int row) {
  switch (kind_of_row(row)) {
    case row_kind::frequency: return ui::exponent_real_chars();
    case row_kind::attenuation: return ui::fixed_real_chars();
    case row_kind::order: break;
  }
  return order_chars;
}

bool row_edit_begins_with(int row, std::uint8_t ch) {
  // Frequencies are tested as fixed reals as well, although row_allowed_chars gives them the
  // exponent characters.
  return ui::begins_value(row == order_row ? ui::integer16 : ui::real_fixed, ch);
}

common::real6& row_field(tipo_ficha_filtro& record, int row) { return record.*real_row(row).field; }

long double row_value(const tipo_ficha_filtro& record, int row) {
  if (row == order_row) return static_cast<std::int16_t>(record.n);
  return record.*real_row(row).field;
}

// Gives the other unit of the same edge, so row 4 returns 5 and row 5 returns 4. Attenuations and
// the order have no partner and return 0.
int partner_row(int row) {
  if (row == order_row || real_row(row).kind != row_kind::frequency) return 0;
  return row % 3 == 1 ? row + 1 : row - 1;  // rows 1, 4, 7, 10 hold the pulsations
}

row_set enabled_rows(const tipo_ficha_filtro& record, bool viewing) {
  const row_set type_rows = rows_of_tipo(record.tipo);
  // For an elliptic low-pass given by order and passband, the three sets share rows 1, 2, 3 and
  // the order. The needed edges, cut down to the type, add 7 and 8, so the stopband edge can be
  // entered but not its attenuation.
  row_set set = static_cast<row_set>(
      (rows_of_datos(record.datos) & type_rows & rows_of_aproximacion(record.aproximacion)) |
      (rows_always_needed(record.aproximacion) & type_rows));
  // When only viewing, the order is shown even if datos does not take it as input.
  if (viewing) set = with(set, order_row);
  return set;
}

std::string row_label(const tipo_ficha_filtro& record, int row) {
  if (row == order_row) return record.datos == datos_fir ? "L" : "n";
  return common::utf8_to_cp437(real_row(row).label);
}

std::string row_value_text(const tipo_ficha_filtro& record, int row) {
  const long double value = row_value(record, row);
  // Undefined gives an empty text, whereas row_text puts a word in its place.
  if (value < 0) return {};
  switch (kind_of_row(row)) {
    case row_kind::frequency: return ui::format_real(value, frequency_width, 1);
    case row_kind::attenuation: return ui::fixed_text(value, 4);
    case row_kind::order: break;
  }
  return ui::int_text(static_cast<long long>(value));
}

std::string row_text(const tipo_ficha_filtro& record, int row) {
  const std::string label = row_label(record, row);
  if (row_value(record, row) < 0) return label + " indefinido";
  std::string text = label + " = " + row_value_text(record, row);
  // The order test must stay first, since real_row has no entry for that row. Normalised
  // frequencies have an empty unit and get no trailing space.
  if (row != order_row && *real_row(row).unit != '\0') text += std::string(" ") + real_row(row).unit;
  return text;
}

}  // namespace systems
