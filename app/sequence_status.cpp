/*
 * Draws the status area of sequence mode: one big framed window with separators, four slot panels
 * laid over it, and the hint row at the bottom. The panels take their texts from the sequence
 * records, and the current slot decides which one is highlighted. Drawing goes from back to front,
 * so the separators must be in place before the panels.
 */
#include <string>

#include "app/ondaria.h"
#include "app/status_areas.h"
#include "common/cp437.h"
#include "signals/dsp/sequence_record.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace app {
namespace {

using common::operator""_cp;

constexpr std::uint8_t current_panel_attr = 112;
constexpr std::uint8_t current_frame_attr = 120;
constexpr std::uint8_t tee_right = 195, tee_left = 180, horizontal = 196;  // ├ ┤ ─

// A defined sequence of 256 samples gives "Longitud : 256", any other "Longitud indefinida";
// nmuestras is read only when the sequence is defined.
std::string length_text(const signals::tipo_secuencia& seq) {
  return "Longitud " + (signals::is_defined(seq) ? ": " + ui::int_text(seq.nmuestras) : "indefinida");
}

std::string stretch_text(const signals::tipo_secuencia& seq) {
  std::string text = "Representación "_cp;
  if (!signals::shown_stretch_defined(seq)) return text + "indefinida";
  return text + "de muestra " + ui::int_text(seq.lim_ini) + " a " + ui::int_text(seq.lim_fin);
}

// Slot i takes rows 5i - 1 .. 5i + 4, so neighbouring panels share their frame rows with the
// separators of the big window; only the current panel draws its own frame over them.
void draw_panel(Ondaria& app, int slot) {
  // Slots run from 1 to 4 and index the array directly. Entry 0 has no panel; select_slot uses it
  // for a copy of the chosen sequence.
  ui::Toolkit& tk = app.ui;
  const signals::tipo_secuencia& seq = app.seq.sequences[static_cast<std::size_t>(slot)];
  tk.next_window_framed = true;
  // Slot 1 covers rows 4 to 9 and slot 2 rows 9 to 14, so row 9 belongs to both.
  ui::open_window_keep(tk, 1, 5 * slot - 1, 80, 5 * slot + 4);
  if (slot == app.seq.current_slot) {
    ui::paint_window(tk, current_panel_attr);
    ui::draw_single_frame(tk, current_frame_attr);
  }
  ui::write_at(tk, 2, 1, "Secuencia " + ui::int_text(slot) + " :");
  ui::write_at(tk, 2, 2, length_text(seq));
  ui::write_at(tk, 35, 2, stretch_text(seq));
  ui::write_at(tk, 2, 3, "Nombre del fichero : " + seq.nombre_fichero.str() + ".SEC");
  ui::write_at(tk, 2, 4, seq.comentario.view());
  ui::drop_window(tk);
}

}  // namespace

void draw_sequence_status(Ondaria& app) {
  ui::Toolkit& tk = app.ui;
  ui::write_screen(tk, 19, 2, "- GENERACION Y TRATAMIENTO DE SECUENCIAS -");

  ui::open_window(tk, 1, 4, 80, 24);
  ui::draw_single_frame(tk, tk.colours[3]);
  ui::paint_window(tk, tk.colours[3]);
  // One tee, 78 dashes and one tee fill the 80 columns of the window.
  const std::string separator = static_cast<char>(tee_right) + ui::replicate(horizontal, 78) +
                                static_cast<char>(tee_left);
  // Rows count from the window's top at screen row 4, so 6, 11 and 16 are screen rows 9, 14 and
  // 19, where neighbouring panels meet.
  for (int row : {6, 11, 16}) ui::write_at(tk, 1, row, separator);
  for (int slot = 1; slot <= 4; ++slot) draw_panel(app, slot);
  ui::drop_window(tk);

  ui::paint_screen_row(tk, 1, 25, tk.colours[4], 80);
  ui::write_screen(tk, 1, 25, "  Pulsar las teclas de <F1> a <F4> para seleccionar la secuencia de trabajo");
}

}  // namespace app
