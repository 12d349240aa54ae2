// Sequence plots: the working record, or up to four working sequences, against the sample
// index, in one or two framed panels, and the commands of the "Representar" menu around them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "graphics/graphics_mode.h"
#include "graphics/sequence_plots/graphics_context.h"
#include "graphics/sequence_plots/plot_frame.h"

namespace graphics {

enum class sample_part : int { real = 0, imaginary = 1, modulus = 2, phase = 3 };

// How curve c of a plot (its place in a comparison; a single sequence is curve 0) is drawn.
struct curve_look {
  std::uint8_t colour;
  std::uint16_t pattern;
  std::uint8_t palette_value;  // given to the colour and to colour + 6
};
inline constexpr std::array<curve_look, 4> curve_table{{
    {4, 0xFFFF, 2},
    {5, 0xCCCC, 55},
    {6, 0xF6F6, 60},
    {7, 0xF0F0, 21},
}};

// The items of the "Representar" menu that draw.
enum class plot_kind : int {
  real_and_imaginary = 1,
  real = 2,
  imaginary = 3,
  modulus_and_phase = 4,
  modulus = 5,
  phase = 6,
};

// The chosen part of one sample: modulus |z|, phase arg z in (-pi, pi].
long double part_value(const common::complex& z, sample_part part);

// The automatic range of a part over n_first..n_last of the given sequences: 1.1 times the
// extremes with 0 included for real and imaginary parts, 0..1.1 max for the modulus, -pi..pi
// for the phase.
plot_range automatic_range(std::span<const signals::tipo_secuencia* const> sequences, sample_part part,
                           std::int32_t n_first, std::int32_t n_last);
// A user maximum >= 0 and a user minimum <= 0 replace the automatic ones.
plot_range apply_user_limits(plot_range automatic, long double user_max, long double user_min);

// How curves look on the open card: the monochrome cards draw everything in 1, the
// monochrome colour table in 15, and both without gap colours.
struct plot_colours {
  bool palette_shown;  // colour card with the colour table: the palette is set
  std::uint8_t single;  // the one colour of a monochrome plot
};
plot_colours colours_for(const ui::Toolkit& tk, int graphics_card);

// Draws n_first..n_last of seq in a framed panel as curve c (0..3): stems from the zero row
// when `stems`, a polyline otherwise. Clipped to the frame; a waiting Esc stops the curve.
// The clip rectangle goes back to the whole screen and gap_colour to 0.
void draw_curve(Kernel& kernel, const plot_panel& panel, const plot_range& range, sample_part part, int c,
                const signals::tipo_secuencia& seq, std::int32_t n_first, std::int32_t n_last, bool stems,
                const plot_colours& colours);

// The plot's key wait: one key read. Print Screen's hard copy is served here once its hook
// exists; the plot commands never read their closing key elsewhere.
void wait_plot_key(graphics_context& ctx);

// One plot of `kind` of the listed sequences (curve c is sequences[c]) over the working
// record's lim_ini..lim_fin, with the working record's user limits: full-screen text window,
// graphics, frame and curves, key wait, text screen back as it was. A waiting Esc after a
// curve skips what is left and goes to the key wait.
void plot_sequences(graphics_context& ctx, plot_kind kind, std::span<const signals::tipo_secuencia* const> sequences);

// Blanks rows 4..24, between the menu bar and the hint row.
void clear_work_area(ui::Toolkit& tk);

// Item 8: the limits form of the working record. In a comparison (`comparing`) the values stay
// in the working record only and Esc puts back what was there before the form; otherwise an
// accepted form is copied into the current slot and Esc copies the slot's limits back.
void limits_form(graphics_context& ctx, bool comparing);

// Item 7: the comparison list and its menu, until "Salir de comparar" or Esc.
void compare_sequences(graphics_context& ctx);

// The "Representar" menu of sequence mode, items 1..8. Items 1..6 refuse limits that leave
// the working record with "Límites incorrectos o secuencia indefinida".
void representation_command(graphics_context& ctx, int item);

}  // namespace graphics
