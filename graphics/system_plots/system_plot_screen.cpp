/*
 * Carries a system plot from the text screen to the graphics screen and back. open_system_plot
 * picks the colours and, on the colour palette, blackens the entries the drawing uses;
 * reveal_system_plot then gives them visible values. end_frequency_plot joins the reveal, the
 * cursor or key wait, and the closing. The palette kind is worked out afresh from the toolkit and
 * the card at each step, so neither may change while a plot is open.
 */
#include "graphics/system_plots/system_plot_screen.h"

#include "graphics/hard_copy/hard_copy.h"
#include "graphics/kernel/video_cards.h"
#include "graphics/system_plots/plot_cursor.h"
#include "platform/bios_keys.h"
#include "ui/windows.h"

namespace graphics {
namespace {

constexpr std::uint8_t escape = 27;
constexpr std::uint8_t black = 0, white = 63, grey = 7, red = 4, green = 2;

}  // namespace

plot_palette plot_palette_for(const ui::Toolkit& tk, int graphics_card) {
  // The card is tested first: a monochrome card settles the matter whatever the toolkit's colour
  // table.
  if (is_monochrome_card(graphics_card)) return plot_palette::monochrome_card;
  return tk.monochrome ? plot_palette::monochrome_table : plot_palette::colour;
}

system_plot_colours plot_colours(plot_palette palette, std::uint8_t curve_colour) {
  switch (palette) {
    case plot_palette::colour: return {curve_colour, 1, 2, 3, 4};
    case plot_palette::monochrome_table: return {curve_colour, 1, 1, 1, 4};
    case plot_palette::monochrome_card: break;
  }
  return {1, 1, 1, 1, 1};
}

Kernel open_system_plot(system_plot_context& ctx) {
  // Saved because plot_colours rebuilds the whole set below. On a monochrome card the stored
  // colour becomes 1, so the command must set it anew before each plot.
  const std::uint8_t curve_colour = ctx.plots.colours.curve_colour;
  ui::open_window(ctx.tk, 1, 1, 80, 25);
  Kernel kernel(ctx.tk.machine, ctx.state);
  kernel.open_graphics(ctx.settings.graphics_card);
  const plot_palette palette = plot_palette_for(ctx.tk, ctx.settings.graphics_card);
  ctx.plots.colours = plot_colours(palette, curve_colour);
  ctx.state.drawing_colour = ctx.plots.colours.axis;
  ctx.state.plot_message.clear();
  if (palette == plot_palette::colour)
    for (int entry = 1; entry <= 4; ++entry) kernel.set_palette(entry, black);
  return kernel;
}

void reveal_system_plot(system_plot_context& ctx, Kernel& kernel) {
  switch (plot_palette_for(ctx.tk, ctx.settings.graphics_card)) {
    case plot_palette::colour:
      kernel.set_palette(4, white);
      kernel.set_palette(3, grey);
      kernel.set_palette(2, red);
      kernel.set_palette(1, green);
      break;
    case plot_palette::monochrome_table:
      // Entries 1 and 4 are enough, as plot_colours uses no others with this table.
      kernel.set_palette(1, grey);
      kernel.set_palette(4, white);
      break;
    case plot_palette::monochrome_card: break;
  }
  // Lifts any clip and dash pattern left by the curve, so that what is drawn afterwards is solid
  // and can reach the whole screen.
  kernel.set_clip(0, 0, ctx.state.screen_width - 1, ctx.state.screen_height - 1);
  ctx.state.line_pattern = solid_line;
}

void close_system_plot(system_plot_context& ctx, Kernel& kernel) {
  // Undoes the opening in reverse: graphics first, then the text window, and the mode screen is
  // redrawn last.
  kernel.close_graphics();
  ctx.state.plot_message.clear();
  ui::close_window(ctx.tk);
  if (ctx.redraw_mode_screen) ctx.redraw_mode_screen();
}

void end_frequency_plot(system_plot_context& ctx, Kernel& kernel, bool completed, int offset,
                        std::string_view ordinate_unit, const std::function<void()>& before_cursor) {
  reveal_system_plot(ctx, kernel);
  if (!completed) {
    // escape_pending only peeks, so the Esc that stopped the drawing is still queued and this wait
    // takes it.
    wait_system_plot_key(ctx);
  } else if (offer_cursor(ctx, kernel)) {
    if (before_cursor) before_cursor();
    frequency_cursor(ctx, kernel, offset, ordinate_unit);
  }
  close_system_plot(ctx, kernel);
}

std::uint8_t wait_system_plot_key(system_plot_context& ctx) {
  // Stands in when the context has no grab files, and must live until the wait returns.
  grab_files no_grabs;
  return wait_key_with_hard_copy(
      ctx.tk, {ctx.settings, ctx.grabs != nullptr ? *ctx.grabs : no_grabs, ctx.state, plot_mode::systems});
}

bool escape_pending(Kernel& kernel) {
  return platform::key_char(kernel.machine().keyboard.bios_peek()) == escape;
}

}  // namespace graphics
