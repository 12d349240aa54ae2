// Pixels, the clip rectangle and lines.
#include "graphics/kernel/drawing_kernel.h"

#include <algorithm>
#include <cstdlib>

namespace graphics {

namespace {

// The inner max keeps the bounds of clamp in order: on a screen of width 0 highest is -1, and the
// result is 0.
std::uint16_t limited(int value, int highest) {
  return static_cast<std::uint16_t>(std::clamp(value, 0, std::max(highest, 0)));
}

// The operands are promoted to int, so the cast drops the bit shifted out at the top: 0x8001
// becomes 0x0003.
std::uint16_t rotated_left(std::uint16_t pattern) {
  return static_cast<std::uint16_t>(pattern << 1 | pattern >> 15);
}

}  // namespace

// Checks neither clip nor screen, so callers must pass coordinates they have already limited.
void Canvas::write_pixel(int x, int y, std::uint8_t colour, std::uint8_t mode) {
  common::Framebuffer& fb = framebuffer_;
  // max_colour is 1 or 15: the bits a pixel of the card holds.
  auto value = static_cast<std::uint8_t>(colour & state_.max_colour);
  const std::uint8_t old = fb.pixel(x, y);
  // The mask is both mode bits (8 and 16), so other bits of mode have no effect.
  switch (mode & write_xor) {
    case write_and: value &= old; break;
    case write_or: value |= old; break;
    case write_xor: value ^= old; break;
    default: break;
  }
  fb.set_pixel(x, y, value);
}

void Canvas::set_clip(int x1, int y1, int x2, int y2) {
  // One level deep: a second set_clip overwrites the rectangle saved by the first.
  state_.saved_clip = state_.clip;
  const int right = state_.screen_width - 1;
  const int bottom = state_.screen_height - 1;
  state_.clip = {limited(std::min(x1, x2), right), limited(std::min(y1, y2), bottom),
                 limited(std::max(x1, x2), right), limited(std::max(y1, y2), bottom)};
}

void Canvas::restore_clip() { state_.clip = state_.saved_clip; }

// The unsigned edges are promoted to int, so negative coordinates compare correctly and are
// rejected.
bool Canvas::inside_clip(int x, int y) const {
  const clip_rectangle& c = state_.clip;
  return state_.graphics_active && x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
}

void Canvas::put_pixel(int x, int y, std::uint8_t colour) {
  if (inside_clip(x, y)) write_pixel(x, y, colour, state_.write_mode);
}

std::uint8_t Canvas::get_pixel(int x, int y) const { return framebuffer_.pixel(x, y); }

void Canvas::move_to(int x, int y) {
  state_.current_x = static_cast<std::int16_t>(x);
  state_.current_y = static_cast<std::int16_t>(y);
}

// Integer error-stepping line with dy held negative. From (0,0) to (4,2) error starts at 4 - 2 =
// 2, and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
void Canvas::trace_line(int x1, int y1, int x2, int y2, std::uint8_t colour, bool plot_first) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int step_x = x1 < x2 ? 1 : -1;
  const int step_y = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  int x = x1;
  int y = y1;
  bool plot = plot_first;
  for (;;) {
    // Only drawn pixels turn the pattern, so a clipped stretch leaves the phase alone.
    if (plot && inside_clip(x, y)) {
      const bool ink = (state_.line_pattern & 0x8000) != 0;
      write_pixel(x, y, ink ? colour : state_.gap_colour, state_.write_mode);
      state_.line_pattern = rotated_left(state_.line_pattern);
    }
    plot = true;
    // Tested after drawing, so a line of one point still draws it when plot_first is set.
    if (x == x2 && y == y2) break;
    // Taken once for both tests, because the x step changes error and a diagonal step must judge
    // both axes from the same value.
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += step_x;
    }
    if (doubled <= dx) {
      error += dx;
      y += step_y;
    }
  }
  move_to(x2, y2);
}

void Canvas::draw_line(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  trace_line(x1, y1, x2, y2, colour, true);
}

void Canvas::line_to(int x, int y, std::uint8_t colour) {
  trace_line(state_.current_x, state_.current_y, x, y, colour, false);
}

void Canvas::line_rel(int dx, int dy, std::uint8_t colour) {
  line_to(state_.current_x + dx, state_.current_y + dy, colour);
}

// The line pattern runs on from side to side and stays where the last one left it; only the
// position is put back.
void Canvas::draw_rectangle(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const std::int16_t keep_x = state_.current_x;
  const std::int16_t keep_y = state_.current_y;
  draw_line(x1, y1, x2, y1, colour);
  line_to(x2, y2, colour);
  line_to(x1, y2, colour);
  line_to(x1, y1, colour);
  move_to(keep_x, keep_y);
}

void Canvas::set_palette(int index, std::uint8_t ega_value) { framebuffer_.set_palette_entry(index, ega_value); }

}  // namespace graphics
