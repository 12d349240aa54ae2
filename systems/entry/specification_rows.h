// The 13 rows of the specification screen: which field each one shows, how it is written
// and typed, and which rows the current type, approximation and way of giving the filter use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "systems/design/system_record.h"

namespace systems {

inline constexpr int specification_row_count = 13;
inline constexpr int order_row = 13;  // n, or the length L while datos is 5

enum class row_kind : std::uint8_t { frequency, attenuation, order };

row_kind kind_of_row(int row);
// Editing width: 11 for frequencies, 8 for attenuations, 2 for the order.
int row_edit_width(int row);
// The characters a row's editor takes: numbers, operators and PI everywhere but the order
// (digits and operators), and for frequencies the letters of the evaluator's functions too.
std::string_view row_allowed_chars(int row);
// Whether a plain key typed on the row starts editing it: a digit, "(" or "-" and, but on
// the order row, ".".
bool row_edit_begins_with(int row, std::uint8_t ch);

// The real field of rows 1 to 12 (wp1, fp1, ap1, ..., aa2).
common::real6& row_field(tipo_ficha_filtro& record, int row);
long double row_value(const tipo_ficha_filtro& record, int row);
// The row holding the other form of a frequency row's edge (wp1 and fp1, ...); 0 for the
// attenuations and the order.
int partner_row(int row);

// Rows as bits: bit r stands for row r.
using row_set = std::uint16_t;
constexpr bool contains(row_set set, int row) { return (set >> row & 1u) != 0; }

// The rows the specification uses: (D & T & A) | (X & T) of datos, tipo and aproximacion;
// viewing adds the order row, which a design fills in.
row_set enabled_rows(const tipo_ficha_filtro& record, bool viewing);

// "wp1 = 7.85398E-01 rad", "αp1 = 3.0000 dB", "n = 4" or "wa1 indefinido" (code page
// 437): the label, then the value and unit, or " indefinido" for a negative value.
std::string row_text(const tipo_ficha_filtro& record, int row);
// The value as the row shows it, from which editing starts; empty when undefined.
std::string row_value_text(const tipo_ficha_filtro& record, int row);
// The label: "wp1", "αp1", ...; "n", or "L" while datos is 5.
std::string row_label(const tipo_ficha_filtro& record, int row);

}  // namespace systems
