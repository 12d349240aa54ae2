/*
 * Keeps the plot message in the graphics state and draws it from there, so showing and redrawing
 * share one path. Clearing blanks only the pixels; the stored text survives for a later redraw.
 */
#include "graphics/kernel/plot_message.h"

#include "graphics/kernel/graphics_text.h"

namespace graphics {

void show_plot_message(Canvas& kernel, int distance, std::string_view text) {
  graphics_state& state = kernel.state();
  // Stored before drawing, because redraw_plot_message reads only the state.
  state.plot_message = text;
  state.plot_message_distance = distance;
  redraw_plot_message(kernel);
}

void redraw_plot_message(Canvas& kernel) {
  const graphics_state& state = kernel.state();
  if (state.plot_message.empty()) return;
  draw_text(kernel, state.screen_width - state.plot_message_distance, plot_message_row, state.plot_message);
}

void clear_plot_message(Canvas& kernel) {
  const int width = kernel.state().screen_width;
  kernel.clear_area(width - plot_message_clear_left, 0, width - plot_message_clear_right, plot_message_clear_bottom);
}

}  // namespace graphics
