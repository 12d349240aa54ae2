/*
 * Lets the user read values off a finished plot with a cursor drawn in XOR, so that drawing it a
 * second time restores the picture beneath. offer_cursor asks first; then frequency_cursor steps a
 * vertical line through the points in ctx.plots.cursor_table, or pole_zero_cursor turns and
 * stretches a vector from the origin. Both loop over drawing, waiting for a key, erasing and
 * updating, and both must erase with exactly the coordinates they drew with.
 */
#include "graphics/system_plots/plot_cursor.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "graphics/kernel/graphics_text.h"
#include "graphics/kernel/plot_message.h"
#include "graphics/kernel/video_cards.h"
#include "graphics/system_plots/frequency_frame.h"
#include "graphics/system_plots/system_plot_screen.h"
#include "graphics/system_plots/system_plot_text.h"
#include "platform/bios_keys.h"
#include "ui/numbers.h"

namespace graphics {
namespace {

constexpr std::uint8_t escape = 27;
constexpr int bitmap_card = 5;
constexpr int offer_distance = 230;
constexpr int read_out_left = 56, read_out_row = 5;
constexpr int read_out_bottom = 15;
constexpr int pole_zero_clear_from_right = 170;
constexpr int frequency_clear_from_right = 210;
constexpr int hidden_clear_from_right = 40;
constexpr int pole_zero_hidden_clear = 200;
constexpr long double infinite_ordinate = 1e37L;
constexpr int coarse_step = 10;
constexpr int magnitude_coarse_pixels = 5;
constexpr std::uint8_t cursor_palette_value = 63;

bool card5(const system_plot_context& ctx) { return ctx.state.open_card == bitmap_card; }

// Colour 5 made white, or 1 on a monochrome card.
std::uint8_t start_cursor_colour(system_plot_context& ctx, Kernel& kernel) {
  if (is_monochrome_card(ctx.state.open_card)) return 1;
  kernel.set_palette(5, cursor_palette_value);
  return 5;
}

// The old message is cleared first because the new one may start at another column and be shorter.
void show_hide_message(system_plot_context& ctx, Kernel& kernel) {
  const int width = ctx.state.screen_width;
  kernel.clear_area(width - plot_message_clear_left, 0, width - plot_message_clear_right, plot_message_clear_bottom);
  show_plot_message(kernel, card5(ctx) ? 200 : 160, "<O> Ocultar cursor");
}

// The XOR line; the write mode stays replace for everything else, so texts drawn meanwhile
// (the read-outs, the plot message after a hard copy) come out whole.
void xor_line(Kernel& kernel, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  // Calls must come in pairs with equal arguments: the second removes the line. The solid pattern
  // stays set afterwards.
  graphics_state& state = kernel.state();
  state.write_mode = write_xor;
  state.line_pattern = solid_line;
  kernel.draw_line(x1, y1, x2, y2, colour);
  state.write_mode = write_replace;
}

void xor_vector(Kernel& kernel, int x, int y, int dx, int dy, std::uint8_t colour) {
  graphics_state& state = kernel.state();
  state.write_mode = write_xor;
  state.line_pattern = solid_line;
  kernel.move_to(x, y);
  kernel.line_rel(dx, dy, colour);
  state.write_mode = write_replace;
}

// An extended key's code can equal that of an ordinary character, so the flag has to be checked
// together with the code.
bool is_plain(const ui::Toolkit& tk, std::uint8_t key, std::uint8_t wanted) { return !tk.extended_key && key == wanted; }

// The trailing blanks overwrite what a longer previous text left behind. Magnitudes from 1e37 up
// are written as infinite, which covers the notch of an attenuation curve.
std::string ordinate_text(long double v, std::string_view unit) {
  std::string text = "Ordenadas : ";
  if (std::fabs(v) < infinite_ordinate) text += exponent_form(v, 6) + " ";
  else text += v >= 0 ? "infinito " : "-infinito ";
  return text + std::string(unit) + "    ";
}

}  // namespace

bool offer_cursor(system_plot_context& ctx, Kernel& kernel, bool discard_waiting_keys) {
  // Drops keys typed while the curve was being drawn, so that they do not answer the question.
  if (discard_waiting_keys) {
    while (ctx.tk.machine.keyboard.key_pressed()) ctx.tk.machine.keyboard.read_char();
  }
  show_plot_message(kernel, offer_distance, "Pulsar <C> para cursor");
  const std::uint8_t key = wait_system_plot_key(ctx);
  return !ctx.tk.extended_key && (key == 'C' || key == 'c');
}

void frequency_cursor(system_plot_context& ctx, Kernel& kernel, int offset, std::string_view ordinate_unit) {
  ui::Toolkit& tk = ctx.tk;
  const int w = ctx.state.screen_width, h = ctx.state.screen_height;
  // Cursor positions run from 1 to n, leaving out table entry 0. With a width of 640 and a
  // frame_side of 50, n is 539.
  const int n = w - 2 * frame_side - 1;
  const std::vector<cursor_point>& table = ctx.plots.cursor_table;
  // Entry n must exist, since the cursor can reach it; with a shorter table the function returns
  // at once without waiting for a key.
  if (static_cast<int>(table.size()) <= n) return;
  const std::uint8_t colour = start_cursor_colour(ctx, kernel);
  show_hide_message(ctx, kernel);
  const int ordinate_x = card5(ctx) ? 270 : 220;
  const int top = frame_top, bottom = h - frame_margin;

  int cursor_pos = n / 2 + 1;
  for (;;) {
    const int x = offset + cursor_pos + frame_left;
    xor_line(kernel, x, top, x, bottom, colour);
    // Drops repeats queued while the last step was drawn, so the cursor stops when the key is
    // released.
    tk.machine.keyboard.flush();
    std::uint8_t key = 0;
    int step = 0;
    bool hide = false;
    for (;;) {
      key = wait_system_plot_key(ctx);
      if (tk.extended_key) {
        if (key == platform::scan::left) step = -coarse_step;
        else if (key == platform::scan::right) step = coarse_step;
        else if (key == platform::scan::ctrl_left) step = -1;
        else if (key == platform::scan::ctrl_right) step = 1;
        if (step != 0) break;
      } else if (key == escape || key == 'O' || key == 'o') {
        hide = key != escape;
        break;
      }
    }
    // x still holds the old column, which the erasing call at the end of the pass needs.
    cursor_pos += step;
    // Takes away line and read-outs until the next key, which is used up here and does not move
    // the cursor. The clearing also cuts into the message, so that is drawn again.
    if (hide) {
      xor_line(kernel, x, top, x, bottom, colour);
      kernel.clear_area(read_out_left, 0, w - hidden_clear_from_right, read_out_bottom);
      wait_system_plot_key(ctx);
      redraw_plot_message(kernel);
      xor_line(kernel, x, top, x, bottom, colour);
    }
    // Wraps around at both ends. With n = 539, position 540 becomes 1, 0 becomes 539 and -9, the
    // lowest a coarse step reaches, becomes 530. Adding n keeps the dividend from going negative.
    cursor_pos = (cursor_pos + n - 1) % n + 1;
    kernel.clear_area(read_out_left, 0, w - frequency_clear_from_right, read_out_bottom);
    const cursor_point& point = table[static_cast<std::size_t>(cursor_pos)];
    draw_text(kernel, read_out_left, read_out_row, "Abscisas : " + exponent_form(point.abscissa, 6) + " " + "    ");
    draw_text(kernel, ordinate_x, read_out_row, ordinate_text(point.ordinate, ordinate_unit));
    xor_line(kernel, x, top, x, bottom, colour);
    // Tested after the line is erased, so Esc leaves the plot without a cursor but with its last
    // read-outs.
    if (is_plain(tk, key, escape)) break;
  }
  ctx.state.write_mode = write_replace;
}

// Keeps the result in -179 .. 180: 180 turned by 1 gives -179, and -179 turned by -1 gives 180.
// The second test is needed because % keeps the sign of a negative dividend.
int turned_angle(int angle, int degrees) {
  int turned = (angle + degrees) % 360;
  if (turned > 180) turned -= 360;
  if (turned <= -180) turned += 360;
  return turned;
}

pole_zero_cursor_position pole_zero_cursor(system_plot_context& ctx, Kernel& kernel,
                                           const pole_zero_geometry& geometry) {
  ui::Toolkit& tk = ctx.tk;
  const int w = ctx.state.screen_width;
  const std::uint8_t colour = start_cursor_colour(ctx, kernel);
  show_hide_message(ctx, kernel);
  const int angle_x = card5(ctx) ? 270 : 200;
  // The length of about one pixel in plane units, from the geometric mean of the scales: 100 and
  // 81 pixels per unit give 1 / 90.
  const long double pixel = 1 / std::sqrt(geometry.x_scale * geometry.y_scale);
  constexpr long double degree = std::numbers::pi_v<long double> / 180;

  pole_zero_cursor_position at;
  for (;;) {
    kernel.clear_area(read_out_left, 0, w - pole_zero_clear_from_right, read_out_bottom);
    draw_text(kernel, read_out_left, read_out_row, "Magnitud : " + exponent_form(at.magnitude, 6));
    // at.angle is counted in screen sense, where y grows downwards, so the text shows it negated:
    // -90 stored points up and reads 90 degrees.
    draw_text(kernel, angle_x, read_out_row,
              "Fase : 2pi " + exponent_form(-at.angle / 360.0L, 3) + " rads = " + ui::int_text(-at.angle) + " grados");
    // Each axis has its own scale, so the vector points at the right place even when a unit is not
    // equally long both ways.
    const int dx = static_cast<int>(std::nearbyint(at.magnitude * std::cos(at.angle * degree) * geometry.x_scale));
    const int dy = static_cast<int>(std::nearbyint(at.magnitude * std::sin(at.angle * degree) * geometry.y_scale));
    xor_vector(kernel, geometry.origin_x, geometry.origin_y, dx, dy, colour);
    tk.machine.keyboard.flush();
    std::uint8_t key = 0;
    for (;;) {
      key = wait_system_plot_key(ctx);
      if (tk.extended_key) {
        if (key == platform::scan::up || key == platform::scan::down || key == platform::scan::left ||
            key == platform::scan::right || key == platform::scan::ctrl_left || key == platform::scan::ctrl_right)
          break;
      } else if (key == escape || key == 'O' || key == 'o') {
        break;
      }
    }
    // Erased before the position changes, while dx and dy still match what was drawn.
    xor_vector(kernel, geometry.origin_x, geometry.origin_y, dx, dy, colour);
    if (tk.extended_key) {
      const long double coarse = magnitude_coarse_pixels * pixel;
      switch (key) {
        case platform::scan::up: at.angle = turned_angle(at.angle, -1); break;
        case platform::scan::down: at.angle = turned_angle(at.angle, 1); break;
        case platform::scan::right:
          // The limit is checked before the step, so the last step may end less than one step
          // beyond semi_axis.
          if (at.magnitude < geometry.semi_axis) at.magnitude += coarse;
          break;
        case platform::scan::ctrl_right:
          if (at.magnitude < geometry.semi_axis) at.magnitude += pixel;
          break;
        case platform::scan::left:
          // The subtraction is cut off at 0, because a negative magnitude would flip the vector to
          // the opposite side.
          if (at.magnitude > 0) at.magnitude = std::max(0.0L, at.magnitude - coarse);
          break;
        case platform::scan::ctrl_left:
          if (at.magnitude > 0) at.magnitude = std::max(0.0L, at.magnitude - pixel);
          break;
        default: break;
      }
    } else if (key == escape) {
      break;
    } else {
      // The vector is already erased here, so only the message area needs clearing. After the next
      // key the loop draws the vector again at the same position.
      kernel.clear_area(w - pole_zero_hidden_clear, 0, w - hidden_clear_from_right, read_out_bottom);
      wait_system_plot_key(ctx);
      redraw_plot_message(kernel);
    }
  }
  ctx.state.write_mode = write_replace;
  return at;
}

}  // namespace graphics
