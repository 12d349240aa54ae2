// Items 1..6 of the comparison: every design drawn into one frame, each in its style.
#include <algorithm>
#include <vector>

#include "graphics/hard_copy/hard_copy.h"
#include "graphics/kernel/graphics_text.h"
#include "graphics/system_plots/frequency_plots.h"
#include "graphics/system_plots/impulse_response_plot.h"
#include "graphics/system_plots/pole_zero_plot.h"
#include "graphics/system_plots/system_comparison.h"
#include "graphics/system_plots/system_comparison_styles.h"
#include "graphics/system_plots/system_graphics.h"
#include "graphics/system_plots/system_plot_screen.h"
#include "systems/design/system_combination.h"
#include "ui/messages.h"

namespace graphics {
namespace {

using systems::tipo_ficha_filtro;

// The line of design s starts at row 1 + 10 s, so the third one is at row 21.
constexpr int delay_line_x = 56, delay_line_y = 1, delay_line_step = 10;


// Each design's curve in its style; false when an Esc stopped them.
template <class Draw>
bool draw_design_curves(system_plot_context& ctx, Kernel& kernel, std::span<tipo_ficha_filtro> designs, Draw draw) {
  // The curve routines fill a table for the cursor; a comparison has no cursor, so one table is
  // handed to every design and not read.
  std::vector<cursor_point> unused_table;
  bool completed = true;
  for (std::size_t s = 0; s < designs.size() && completed; ++s) {
    const curve_style style = plot_style(ctx, static_cast<int>(s));
    use_style(kernel, style);
    completed = draw(designs[s], style, unused_table);
  }
  // Reached after an Esc as well, so the last design's style does not carry over to what is drawn
  // next.
  end_style(kernel);
  return completed;
}

// The palette revealed, a key, the text screen back.
void finish_design_plot(system_plot_context& ctx, Kernel& kernel) {
  reveal_system_plot(ctx, kernel);
  wait_system_plot_key(ctx);
  close_system_plot(ctx, kernel);
}

// The design palette needs the opened kernel, so it is set here, before the caller draws anything.
Kernel open_design_plot(system_plot_context& ctx) {
  Kernel kernel = open_system_plot(ctx);
  show_design_palette(kernel, plot_palette_for(ctx.tk, ctx.settings.graphics_card));
  return kernel;
}

// Works in a fixed order: fill the undefined limits, unify them, derive one scale, draw, and
// forget the filled limits again. The designs are changed for the length of the plot, so each way
// out after the filling has to call forget.
void magnitude_of_designs(system_plot_context& ctx, std::span<tipo_ficha_filtro> designs, systems::response_kind kind) {
  // The limits are the same for every design: each fills the undefined ones from its own
  // response, then all take the widest.
  std::vector<automatic_limits> filled;
  // Entry s records what was filled in for design s; forget relies on both lists keeping the same
  // order.
  for (tipo_ficha_filtro& d : designs) filled.push_back(fill_automatic_limits(d, kind));
  systems::unify_plot_limits(designs);
  const auto forget = [&] {
    for (std::size_t s = 0; s < designs.size(); ++s) forget_automatic_limits(designs[s], filled[s]);
  };
  // The height is taken from the card's settings because the plot is not open yet; that way limits
  // that give no scale are refused with a message before any graphics screen appears.
  const int height = plot_extent(ctx.settings.graphics_card).height;
  const std::optional<magnitude_scales> scales = magnitude_scales_of(designs[0], kind, true, height);
  if (!scales) {
    forget();
    ui::show_message(ctx.tk, ui::message::incorrect_limits);
    return;
  }
  Kernel kernel = open_design_plot(ctx);
  draw_magnitude_frame(kernel, designs[0], kind, *scales, ctx.plots.colours);
  // The result is ignored on purpose of the flow: after an Esc the curves drawn so far are still
  // revealed and wait for a key.
  draw_design_curves(ctx, kernel, designs,
                     [&](const tipo_ficha_filtro& d, const curve_style& style, std::vector<cursor_point>& table) {
                       return draw_magnitude_curve(kernel, d, kind, *scales, style.colour, table, style.pattern);
                     });
  finish_design_plot(ctx, kernel);
  forget();
}

// Nothing is filled in or unified here; the frame reads the first design because the comparison
// has already given all designs the same limits.
void phase_of_designs(system_plot_context& ctx, std::span<tipo_ficha_filtro> designs) {
  Kernel kernel = open_design_plot(ctx);
  draw_phase_frame(kernel, designs[0], ctx.plots.colours);
  draw_design_curves(ctx, kernel, designs,
                     [&](const tipo_ficha_filtro& d, const curve_style& style, std::vector<cursor_point>& table) {
                       return draw_phase_curve(kernel, d, style.colour, table, style.pattern);
                     });
  finish_design_plot(ctx, kernel);
}

// Each design's Max/Min line in its colour, one below the other from the top of the screen.
void delay_of_designs(system_plot_context& ctx, std::span<tipo_ficha_filtro> designs) {
  std::vector<delay_extremes> extremes;
  // The extremes start the wrong way round, so the first design replaces both. Designs with 5 / 2
  // and 9 / 3 as largest and smallest give 9 / 2, and one scale then fits every curve.
  delay_extremes all{-1e38L, 1e38L};
  for (const tipo_ficha_filtro& d : designs) {
    extremes.push_back(group_delay_extremes(d));
    all.largest = std::max(all.largest, extremes.back().largest);
    all.smallest = std::min(all.smallest, extremes.back().smallest);
  }
  Kernel kernel = open_design_plot(ctx);
  const int w = ctx.state.screen_width, h = ctx.state.screen_height;
  const delay_scale scale = group_delay_scale(all, h);
  draw_group_delay_frame(kernel, designs[0], scale, ctx.plots.colours);
  // The text lines stand at the top of the screen, so the clip is widened for them and put back
  // before the curves, which must stay inside the frame.
  const clip_rectangle inside = ctx.state.clip;
  kernel.set_clip(0, 0, w - 1, h - 1);
  // draw_text is given no colour and the design's colour goes through the shared drawing colour,
  // which is therefore saved and restored around the loop.
  const std::uint8_t text_colour = ctx.state.drawing_colour;
  for (std::size_t s = 0; s < designs.size(); ++s) {
    ctx.state.drawing_colour = plot_style(ctx, static_cast<int>(s)).colour;
    draw_text(kernel, delay_line_x, delay_line_y + delay_line_step * static_cast<int>(s),
              delay_extremes_line(extremes[s]));
  }
  ctx.state.drawing_colour = text_colour;
  kernel.set_clip(inside.left, inside.top, inside.right, inside.bottom);
  draw_design_curves(ctx, kernel, designs,
                     [&](const tipo_ficha_filtro& d, const curve_style& style, std::vector<cursor_point>& table) {
                       return draw_group_delay_curve(kernel, d, scale, style.colour, table, style.pattern);
                     });
  finish_design_plot(ctx, kernel);
}

}  // namespace

// The check looks at the current system alone, which stands for the whole comparison, and a
// refusal ends the command before anything is opened. Frequency plots then work on the designs
// themselves, as they may adjust the limits in them, while impulse responses and roots get the
// limits from the current system and a list of pointers.
void plot_designs(system_plot_context& ctx, int item, std::span<tipo_ficha_filtro> designs) {
  if (designs.empty()) return;
  if (const std::optional<ui::message> refusal = plot_refusal(ctx.sys.current, item)) {
    ui::show_message(ctx.tk, *refusal);
    return;
  }
  // The designs' styles give the curve colours; the frame takes the plain plot colours.
  ctx.plots.colours.curve_colour = 1;
  // Holds pointers into designs, not copies, so it is valid only while that storage stays in
  // place; the plots finish before it goes.
  std::vector<const tipo_ficha_filtro*> listed;
  for (const tipo_ficha_filtro& d : designs) listed.push_back(&d);
  switch (item) {
    case item_attenuation: magnitude_of_designs(ctx, designs, systems::response_kind::attenuation); break;
    case item_modulus: magnitude_of_designs(ctx, designs, systems::response_kind::modulus); break;
    case item_phase: phase_of_designs(ctx, designs); break;
    case item_group_delay: delay_of_designs(ctx, designs); break;
    case item_impulse_response: plot_impulse_responses(ctx, ctx.sys.current, listed); break;
    case item_pole_zero: plot_poles_and_zeros(ctx, ctx.sys.current, listed); break;
    default: break;
  }
}

}  // namespace graphics
