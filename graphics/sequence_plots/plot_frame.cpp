/*
 * Draws the frame of one plot panel and fills in the geometry that the curve code reads
 * afterwards. draw_panel_frame works out the rectangle, the scales and the zero row before it
 * calls the axis routines, since each step reads what the earlier ones stored in the panel. Both
 * axes ask the same stop test between ticks, and the box comes last, over the ends of the grid
 * lines.
 */
#include "graphics/sequence_plots/plot_frame.h"

#include "graphics/kernel/frame_lines.h"
#include "platform/bios_keys.h"

namespace graphics {

namespace {

constexpr std::uint8_t escape = 27;

}  // namespace

// The line pattern is kernel state shared with the curves, so the caller's value is kept and put
// back around the rectangle. The zero line runs from x_left + 1 to x_right - 1, which leaves the
// side edges untouched.
void draw_frame_box(Kernel& kernel, const plot_panel& panel) {
  graphics_state& state = kernel.state();
  const std::uint16_t kept = state.line_pattern;
  state.line_pattern = solid_line;
  kernel.draw_rectangle(panel.x_left, panel.y_top, panel.x_right, panel.y_bottom, panel.axis_colour);
  state.line_pattern = kept;
  draw_solid_line(kernel, panel.x_left + 1, panel.y_zero, panel.x_right - 1, panel.y_zero, panel.axis_colour);
}

void draw_panel_frame(Kernel& kernel, int graphics_card, plot_panel& panel, plot_range& range,
                      std::int32_t n_first, std::int32_t n_last, int panels, int which,
                      const frame_hooks& hooks) {
  graphics_state& state = kernel.state();
  if (!state.graphics_active) kernel.open_graphics(graphics_card);

  // Only the four edges are copied, because assigning the whole rectangle would reset the colours
  // the caller may have set in the panel.
  const plot_panel rectangle = panel_rectangle(state.screen_width, state.screen_height, panels, which);
  panel.x_left = rectangle.x_left;
  panel.x_right = rectangle.x_right;
  panel.y_top = rectangle.y_top;
  panel.y_bottom = rectangle.y_bottom;
  set_panel_scales(panel, n_first, n_last);
  if (hooks.prepare_colours) hooks.prepare_colours(panel, panels);

  // Must come before zero_row and the value axis: both work from the width of the range, which
  // would be 0 for a sequence of zeros.
  widen_empty_range(range);
  panel.y_zero = zero_row(panel, range);

  // The Esc is only looked at: the plot's key wait reads it afterwards.
  platform::Keyboard& keyboard = kernel.machine().keyboard;
  const std::function<bool()> escape_waiting = [&keyboard] {
    return platform::key_char(keyboard.bios_peek()) == escape;
  };
  // Binds to one of two functions that both outlive the call, so nothing is copied.
  const std::function<bool()>& stop = hooks.stop ? hooks.stop : escape_waiting;

  draw_sample_axis(kernel, panel, n_first, n_last, stop);
  draw_value_axis(kernel, panel, range, panels, stop);
  draw_frame_box(kernel, panel);
  if (panels == 1 && hooks.reveal) hooks.reveal();
}

}  // namespace graphics
