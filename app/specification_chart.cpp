#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/status_areas.h"
#include "ui/decimal_text.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"

namespace app {
namespace {

constexpr int left_axis = 6, right_axis = 73;
constexpr int first_column = 7, last_column = 72;  // the columns of the frequency axis
constexpr int top_row = 4, zero_row = 21, axis_row = 22, label_row = 23;
constexpr int chart_rows = 18;
constexpr int tick_step = 13;  // columns between frequency ticks, 65 / 5

constexpr char corner_left = static_cast<char>(192), corner_right = static_cast<char>(217);  // └ ┘
constexpr char horizontal = static_cast<char>(196), vertical = static_cast<char>(179);       // ─ │
constexpr char tick_down = static_cast<char>(194);                                           // ┬
constexpr char tick_left = static_cast<char>(180), tick_right = static_cast<char>(195);      // ┤ ├
constexpr char shade = static_cast<char>(176);                                               // ░
constexpr std::uint8_t bright = 15;
constexpr int passband_entry = 6, stopband_entry = 7;

void put(ui::Toolkit& tk, int column, int row, char ch) { ui::write_screen(tk, column, row, std::string(1, ch)); }

void put_attr(ui::Toolkit& tk, int column, int row, char ch, std::uint8_t attr) {
  put_screen_text(tk, column, row, std::string(1, ch), attr);
}

void draw_axes(ui::Toolkit& tk) {
  put(tk, left_axis, axis_row, corner_left);
  ui::write_screen(tk, first_column, axis_row, std::string(last_column - first_column + 1, horizontal));
  put(tk, right_axis, axis_row, corner_right);
  for (int row = top_row; row <= zero_row; ++row) {
    put(tk, left_axis, row, vertical);
    put(tk, right_axis, row, vertical);
  }
}

void draw_frequency_ticks(ui::Toolkit& tk, long double limf) {
  constexpr int one_decimal_exponent_width = 7;
  for (int k = 0; k <= 5; ++k) {
    put(tk, tick_step * k + first_column, axis_row, tick_down);
    ui::write_screen(tk, tick_step * k + 4, label_row,
                     ui::format_real(limf / 5 * k, one_decimal_exponent_width, 1));
  }
}

std::string level_label(long double value) { return ui::pad_text(ui::fixed_text(value, 1), ' ', 5); }

// The modulus scale on the right belongs to systems given directly (zeros and poles, or
// coefficients), whose plots show the modulus.
void draw_level_labels(ui::Toolkit& tk, const systems::tipo_ficha_filtro& record) {
  const long double limaa = record.limaa;
  const long double limmp = record.limmp;
  const bool modulus_scale = (record.datos == 3 || record.datos == 4) && limmp > 0;
  for (int k = 0; k <= 5; ++k) {
    const int row = zero_row - 3 * k;
    ui::write_screen(tk, 1, row, level_label(limaa / 6 * k));
    put(tk, left_axis, row, tick_left);
    if (!modulus_scale) continue;
    put(tk, right_axis, row, tick_right);
    ui::write_screen(tk, right_axis + 1, row, level_label(limmp / 6 * k));
  }
}

struct band_box {
  long double low, high;  // edge frequencies
  long double level;      // dB: the maximum attenuation of a passband, the minimum of a stopband
  bool stopband;
};

std::vector<band_box> template_of(const systems::tipo_ficha_filtro& r) {
  const long double limf = r.limf;
  switch (r.tipo) {
    case systems::tipo_paso_bajo:
      return {{0, r.fp1, r.ap1, false}, {r.fa1, limf, r.aa1, true}};
    case systems::tipo_paso_banda: {
      const bool one_stopband_level = r.datos != systems::datos_fir && r.aproximacion >= 2;
      return {{0, r.fa1, r.aa1, true},
              {r.fa2, limf, one_stopband_level ? r.aa1 : r.aa2, true},
              {r.fp1, r.fp2, r.ap1, false}};
    }
    case systems::tipo_paso_alto:
      return {{0, r.fa1, r.aa1, true}, {r.fp1, limf, r.ap1, false}};
    case systems::tipo_elimina_banda: {
      const bool two_passband_levels = r.datos == systems::datos_fir || r.aproximacion == 0 || r.aproximacion == 2;
      return {{0, r.fp1, r.ap1, false},
              {r.fp2, limf, two_passband_levels ? r.ap2 : r.ap1, false},
              {r.fa1, r.fa2, r.aa1, true}};
    }
    case systems::tipo_multibanda:
    case systems::tipo_hilbert:
    case systems::tipo_derivador: {
      std::vector<band_box> boxes;
      for (std::size_t i = 0; i < systems::band_count(r); ++i) {
        const systems::tipo_banda& band = r.bandesp[i];
        boxes.push_back({band.fci, band.fcs, band.a, band.kind != 0});
      }
      return boxes;
    }
    default:
      return {};
  }
}

// A specification field the design did not use holds -1: its band cannot be placed.
bool placeable(const band_box& box) { return box.low >= 0 && box.high >= 0 && box.level >= 0; }

int column_of(long double f, long double limf) {
  return std::clamp(static_cast<int>(std::lround(65 * f / limf)) + first_column, first_column, last_column);
}

int rows_above_zero(long double a, long double limaa) {
  return std::min(chart_rows, static_cast<int>(std::lround(chart_rows * a / limaa)));
}

// A stopband shades what lies below its level (attenuations it forbids) and clears what lies
// above; a passband shades what lies above its level. Shading stops at the top row of the
// chart, so a level at the very top never reaches the menu bar.
void draw_box(ui::Toolkit& tk, const band_box& box, long double limf, long double limaa) {
  const int level_row = zero_row - rows_above_zero(box.level, limaa);
  const std::uint8_t shade_attr = tk.colours[box.stopband ? stopband_entry : passband_entry];
  for (int column = column_of(box.low, limf); column <= column_of(box.high, limf); ++column) {
    for (int row = top_row; row <= zero_row; ++row) {
      const bool shaded = box.stopband ? row >= level_row : row <= level_row;
      if (shaded)
        put_attr(tk, column, row, shade, shade_attr);
      else if (box.stopband)
        put_attr(tk, column, row, ' ', tk.text_attr);
    }
  }
}

// "fp"/"fa" on row 18, the edge's side ("i" lower, "s" upper) on row 19, and a stroke down
// to the frequency axis, all from the edge's column.
void label_edge(ui::Toolkit& tk, int column, bool stopband, char side) {
  const std::string name = stopband ? "fa" : "fp";
  for (std::size_t k = 0; k < name.size(); ++k) {
    const int c = column + static_cast<int>(k);
    if (c <= last_column) put_attr(tk, c, 18, name[k], tk.text_attr);
  }
  put_attr(tk, column, 19, side, tk.text_attr);
  put_attr(tk, column, 20, vertical, tk.text_attr);
  put_attr(tk, column, 21, vertical, tk.text_attr);
}

void draw_template(ui::Toolkit& tk, const systems::tipo_ficha_filtro& record) {
  const long double limf = record.limf;
  const long double limaa = record.limaa;
  std::vector<band_box> boxes = template_of(record);
  std::erase_if(boxes, [](const band_box& box) { return !placeable(box); });
  for (const band_box& box : boxes) draw_box(tk, box, limf, limaa);
  // Labels go on top of every box, so a later box cannot hide an earlier edge.
  for (const band_box& box : boxes) {
    if (box.low > 0) label_edge(tk, column_of(box.low, limf), box.stopband, 'i');
    if (box.high < limf) label_edge(tk, column_of(box.high, limf), box.stopband, 's');
  }
}

}  // namespace

void draw_specification_chart(ui::Toolkit& tk, const systems::tipo_ficha_filtro& record,
                              bool comparing_systems) {
  const long double limf0 = record.limf0;
  const long double limf = record.limf;
  const long double limaa = record.limaa;
  if (!(limf0 >= 0 && limf > 0)) return;

  draw_axes(tk);
  draw_frequency_ticks(tk, limf);
  if (limaa > 0) draw_level_labels(tk, record);
  put_screen_text(tk, 78, label_row, "f", bright);
  put_screen_text(tk, 4, top_row, "dB", bright);

  const bool template_shown = record.ok != 0 && limaa > 0 && !comparing_systems &&
                              systems::is_designed_filter(record.datos);
  if (template_shown) draw_template(tk, record);
}

}  // namespace app
