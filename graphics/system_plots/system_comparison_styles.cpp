/*
 * Gives each system of a plot its curve colour, gap colour and line pattern. One table holds the
 * looks of the four designs; plot_style reaches it through design_style while systems are compared
 * and otherwise uses the plot's own curve colour. A style takes effect through the kernel state,
 * where use_style leaves it in force for later lines until end_style resets it.
 */
#include "graphics/system_plots/system_comparison_styles.h"

#include <array>

namespace graphics {
namespace {

struct design_look {
  std::uint8_t colour;
  std::uint8_t gap_colour;
  std::uint8_t palette_value;
  std::uint16_t pattern;
};

constexpr std::array<design_look, max_designs> design_looks{{
    {5, 10, 2, 0xFFFF},
    {6, 11, 55, 0xFFC0},
    {7, 12, 60, 0xF0F0},
    {8, 13, 21, 0xFE10},
}};

constexpr std::uint8_t monochrome_table_colour = 4;

const design_look& look_of(int design) {
  // Clamps instead of failing: design 0 takes the first look and design 7 the fourth, so the index
  // stays within 0..3.
  const int index = design < 1 ? 0 : (design > max_designs ? max_designs - 1 : design - 1);
  return design_looks[static_cast<std::size_t>(index)];
}

}  // namespace

curve_style design_style(plot_palette palette, int design) {
  const design_look& look = look_of(design);
  switch (palette) {
    case plot_palette::colour: return {look.colour, look.gap_colour, look.pattern};
    case plot_palette::monochrome_table: return {monochrome_table_colour, 0, look.pattern};
    case plot_palette::monochrome_card: break;
  }
  return {1, 0, look.pattern};
}

curve_style plot_style(const system_plot_context& ctx, int index) {
  // The 0-based index becomes a 1-based design number, so index 2 draws as design 3.
  if (ctx.comparing) return design_style(plot_palette_for(ctx.tk, ctx.settings.graphics_card), index + 1);
  return {ctx.plots.colours.curve_colour, 0, solid_line};
}

void show_design_palette(Kernel& kernel, plot_palette palette) {
  if (palette != plot_palette::colour) return;
  for (const design_look& look : design_looks) {
    kernel.set_palette(look.colour, look.palette_value);
    kernel.set_palette(look.gap_colour, look.palette_value);
  }
}

// Matches the literal patterns of design_looks, so a pattern changed there must be changed here
// too. FFC0h, ten set bits then six clear, becomes AAAAh, alternate bits.
std::uint16_t dense_pattern(std::uint16_t pattern) {
  switch (pattern) {
    case 0xFFC0: return 0xAAAA;
    case 0xF0F0: return 0xCCCC;
    case 0xFE10: return 0xDDDD;
    default: return pattern;
  }
}

void use_style(Kernel& kernel, const curve_style& style) {
  kernel.state().line_pattern = style.pattern;
  kernel.state().gap_colour = style.gap_colour;
}

void end_style(Kernel& kernel) {
  kernel.state().line_pattern = solid_line;
  kernel.state().gap_colour = 0;
}

}  // namespace graphics
