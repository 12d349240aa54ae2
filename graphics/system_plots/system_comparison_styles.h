// How the systems of one plot are told apart: while comparing, design s (1..4) has its own
// curve colour, gap colour and line pattern, and the palette entries that show them; a plot of
// the current system alone draws solid in the curve colour.
#pragma once

#include <cstdint>

#include "graphics/graphics_mode.h"
#include "graphics/system_plots/system_plot_context.h"
#include "graphics/system_plots/system_plot_screen.h"

namespace graphics {

inline constexpr int max_designs = 4;

struct curve_style {
  std::uint8_t colour = 1;
  std::uint8_t gap_colour = 0;  // where the pattern has a 0 bit
  std::uint16_t pattern = solid_line;
};

// Design s = 1..4: colours 5..8 with gaps 10..13 and patterns FFFFh, FFC0h, F0F0h, FE10h. With
// the monochrome colour table every design draws in 4, on a monochrome card in 1, both with
// gap colour 0; the patterns stay.
curve_style design_style(plot_palette palette, int design);

// The style of the index-th system (0-based) of a plot: its design's while comparing, the
// plot's curve colour, solid, otherwise.
curve_style plot_style(const system_plot_context& ctx, int index);

// Palette entries of the designs (colour cards, colour table): each curve colour and its gap
// colour get the same value, so the patterns only show on paper.
void show_design_palette(Kernel& kernel, plot_palette palette);

// The pattern of a pole cross, denser than the design's: FFC0h -> AAAAh, F0F0h -> CCCCh,
// FE10h -> DDDDh; others as they are.
std::uint16_t dense_pattern(std::uint16_t pattern);

// Pattern and gap colour of the kernel := those of the style (the pattern starts afresh).
void use_style(Kernel& kernel, const curve_style& style);
// Solid, gap colour 0.
void end_style(Kernel& kernel);

}  // namespace graphics
