// The life of one system plot on the screen: a full-screen text window and the graphics
// screen, the plot colours (hidden while drawing, revealed after), the key wait that serves
// Print Screen without the plot message on paper, and the way back to the text screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "graphics/graphics_mode.h"
#include "graphics/system_plots/system_plot_context.h"

namespace graphics {

enum class plot_palette {
  colour,            // colour card, colour table: drawn unseen, revealed complete
  monochrome_table,  // colour card, monochrome colour table
  monochrome_card,   // every colour 1
};

plot_palette plot_palette_for(const ui::Toolkit& tk, int graphics_card);

// The colours of a plot drawn with the given curve colour (1 or 4).
system_plot_colours plot_colours(plot_palette palette, std::uint8_t curve_colour);

// Opens the text window and the graphics screen of ctx.settings.graphics_card, sets
// ctx.plots.colours for its curve colour (1 or 4, chosen by the command) and hides what
// will be drawn.
Kernel open_system_plot(system_plot_context& ctx);
// Shows what was drawn (entry 4 white, 3 grey, 2 red, 1 green; or 1 grey and 4 white with
// the monochrome table) and opens the clip rectangle to the whole screen.
void reveal_system_plot(system_plot_context& ctx, Kernel& kernel);
// Graphics closed, the text window closed, the system-mode screen drawn again.
void close_system_plot(system_plot_context& ctx, Kernel& kernel);

// The end of a frequency plot: the palette revealed; when the curve was drawn to its end the
// cursor is offered (and run on C, after before_cursor), otherwise the waiting Esc is read;
// then the plot closes.
void end_frequency_plot(system_plot_context& ctx, Kernel& kernel, bool completed, int offset,
                        std::string_view ordinate_unit, const std::function<void()>& before_cursor = {});

// One key through wait_key_with_hard_copy in system mode (tk.extended_key tells a scan code).
std::uint8_t wait_system_plot_key(system_plot_context& ctx);

// True when an Esc waits in the keyboard; it is left there for the key wait.
bool escape_pending(Kernel& kernel);

}  // namespace graphics
