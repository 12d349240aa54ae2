#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/mode_screens.h"
#include "app/ondaria.h"
#include "common/cp437.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace app {
namespace {

using common::operator""_cp;

// The four lines of rows 9..12 live in the program only scrambled: each code page 437
// character c is kept as (c xor key) + key, and is given back only while the box is drawn.
constexpr std::uint8_t scramble_key = 0xB5;

template <std::size_t N>
struct scrambled_line {
  std::array<std::uint8_t, N - 1> bytes;
};

template <std::size_t N>
consteval scrambled_line<N> scramble(const char (&plain)[N]) {
  scrambled_line<N> line{};
  for (std::size_t i = 0; i + 1 < N; ++i)
    line.bytes[i] = static_cast<std::uint8_t>((static_cast<std::uint8_t>(plain[i]) ^ scramble_key) + scramble_key);
  return line;
}

template <std::size_t N>
std::string unscramble(const scrambled_line<N>& line) {
  std::string plain;
  for (std::uint8_t b : line.bytes) plain += static_cast<char>(static_cast<std::uint8_t>(b - scramble_key) ^ scramble_key);
  return plain;
}

// Code page 437 bytes: 0xA4 is ñ, 0xA0 á, 0xA2 ó.
constexpr auto design_line = scramble("Dise\xA4o y programaci\xA2n");
constexpr auto team_line = scramble("Equipo L.D.S.");
constexpr auto purpose_line = scramble("Programa docente de pr\xA0" "cticas");
constexpr auto subject_line = scramble("de tratamiento digital de se\xA4" "ales");

constexpr int inner_width = 44;  // columns 18..61
constexpr int key_entry = 3;     // the "e-mail:" and "Tel:" labels

void write_centred(ui::Toolkit& tk, int row, std::string_view text) {
  ui::write_at(tk, (inner_width - static_cast<int>(text.size())) / 2 + 1, row, text);
}

// Drawing them is what seeds the program's random generator, from the time of day.
void draw_scrambled_lines(Ondaria& app) {
  const platform::dos_time now = app.machine.clock.time_of_day();
  app.machine.random.seed_from_time(now.hour, now.minute, now.second, now.hundredths);
  write_centred(app.ui, 9, unscramble(design_line));
  write_centred(app.ui, 10, unscramble(team_line));
  write_centred(app.ui, 11, unscramble(purpose_line));
  write_centred(app.ui, 12, unscramble(subject_line));
}

}  // namespace

void show_about_box(Ondaria& app) {
  ui::Toolkit& tk = app.ui;
  const std::uint8_t box_attr = tk.colours[0];
  tk.next_window_framed = true;
  ui::open_window(tk, 17, 5, 62, 22);
  ui::paint_window(tk, box_attr);
  ui::draw_double_frame(tk, box_attr);

  ui::write_at_attr(tk, 4, 2, "-  ONDARIA  -  Ver 3.20f  -", tk.colours[5]);
  ui::write_at(tk, 4, 3, ui::replicate(196, 38));  // ─
  write_centred(tk, 5, "Laboratorio de Señales Discretas"_cp);
  write_centred(tk, 6, "Departamento de Señales y Sistemas"_cp);
  write_centred(tk, 7, "Universidad de Ondaria"_cp);
  draw_scrambled_lines(app);
  write_centred(tk, 13, "Escuela de Ingeniería de Ondaria"_cp);
  ui::write_at_attr(tk, 8, 15, "e-mail:", tk.colours[key_entry]);
  ui::write_at(tk, 16, 15, "contacto@ondaria.invalid");
  ui::write_at_attr(tk, 13, 16, "Tel:", tk.colours[key_entry]);
  ui::write_at(tk, 18, 16, "000 000 000");

  ui::read_key(tk);
  ui::close_window(tk);
}

}  // namespace app
