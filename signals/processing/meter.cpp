// "Polímetro": mean, energy and power of the working sequence in a small window that stays
// until Escape, following the current slot when F1..F4 change it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "common/cp437.h"
#include "platform/bios_keys.h"
#include "platform/text_screen.h"
#include "signals/processing/transform_entries.h"
#include "ui/messages.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace signals {
namespace {

using common::operator""_cp;

constexpr std::uint8_t escape = 27;
constexpr std::uint8_t frame_attr = 7;
constexpr std::uint8_t footer_attr = 15;
constexpr std::uint8_t text_attr = 7;

// Exponent form with the given decimals; a negative value gets its "-" on top of them.
std::string exponent_with_decimals(long double x, int decimals) {
  return ui::format_real(x, decimals + 6 + (x < 0 ? 1 : 0), 1);
}

constexpr int meter_left = 29, meter_top = 18, meter_right = 65, meter_bottom = 22;

// Reading rows go to window column 2 in screen coordinates: a mean with two negative parts
// takes 35 characters, one more than the row holds from there, and its last exponent digit
// then covers the frame instead of being cut off.
void write_reading(ui::Toolkit& tk, int row, const std::string& text) {
  ui::write_screen(tk, meter_left + 2, meter_top + row, text);
}

void open_meter(sequence_context& ctx) {
  ui::Toolkit& tk = ctx.tk;
  const meter_reading reading = measure(ctx.seq.sequences[0]);
  tk.next_window_framed = true;
  ui::open_window(tk, meter_left, meter_top, meter_right, meter_bottom);
  ui::paint_window(tk, text_attr);
  ui::draw_single_frame(tk, frame_attr);
  ui::set_footer(tk, 3, " <ESC> Salir ", footer_attr);
  write_reading(tk, 1,
                "Media   : " + exponent_with_decimals(reading.mean.R, 4) + "+j·"_cp +
                    exponent_with_decimals(reading.mean.I, 4));
  write_reading(tk, 2, "Energía : "_cp + exponent_with_decimals(reading.energy, 8));
  write_reading(tk, 3, "Potencia: " + exponent_with_decimals(reading.power, 8));
}

// The meter drawn on a copy of the screen that then replaces it in one move.
void open_meter_off_screen(sequence_context& ctx) {
  platform::TextScreen& screen = ctx.tk.machine.screen;
  std::array<std::uint8_t, 4096> composition{};
  static_assert(composition.size() >= platform::TextScreen::size_bytes);
  std::copy_n(screen.video(), platform::TextScreen::size_bytes, composition.begin());
  screen.redirect(composition.data());
  open_meter(ctx);
  screen.restore_base();
  std::copy_n(composition.begin(), platform::TextScreen::size_bytes, screen.video());
}

// As F1..F4 in the menu: the slot becomes current and the mode screen shows it; the meter
// window goes first, so that it is not saved into the redrawn screen, and comes back on top.
void follow_slot(sequence_context& ctx, int slot) {
  ctx.seq.current_slot = slot;
  copy_sequence(ctx.seq.sequences[static_cast<std::size_t>(slot)], ctx.seq.sequences[0]);
  ui::close_window(ctx.tk);
  if (ctx.redraw_mode_screen) ctx.redraw_mode_screen();
  open_meter_off_screen(ctx);
}

}  // namespace

meter_reading measure(const tipo_secuencia& seq) {
  meter_reading reading;
  for (std::int32_t n = seq.inicial; n < seq.inicial + seq.nmuestras; ++n) {
    const common::xcomplex z = common::widen(fetch_sample(seq, n));
    reading.mean = common::c_add(reading.mean, z);
    reading.energy += z.R * z.R + z.I * z.I;
  }
  const auto count = static_cast<long double>(seq.nmuestras);
  reading.mean = {reading.mean.R / count, reading.mean.I / count};
  reading.power = reading.energy / count;
  return reading;
}

void meter(sequence_context& ctx) {
  ui::Toolkit& tk = ctx.tk;
  tk.menu.form_key_exit = false;
  if (!is_defined(ctx.seq.sequences[0])) {
    ui::show_message(tk, ui::message::incorrect_data);
    return;
  }
  open_meter(ctx);
  for (;;) {
    const std::uint8_t key = ui::read_key(tk);
    const bool extended = tk.extended_key;
    if (key == escape && !extended) break;
    if (!extended || key < platform::scan::f1 || key > platform::scan::f4) continue;
    const int slot = key - platform::scan::f1 + 1;
    if (slot == ctx.seq.current_slot) continue;
    if (is_defined(ctx.seq.sequences[static_cast<std::size_t>(slot)]))
      follow_slot(ctx, slot);
    else
      ui::show_message(tk, ui::message::incorrect_data);
  }
  ui::close_window(tk);
}

}  // namespace signals
