// The drawing kernel: every line, point, bar and circle of a plot goes through it, onto a
// framebuffer. A Canvas is a light view over the framebuffer and the program-wide
// graphics_state; the Kernel of graphics/graphics_mode.h adds the machine's screen to it.
#pragma once

#include <cstdint>

#include "common/framebuffer.h"
#include "graphics/kernel/graphics_state.h"

namespace graphics {

class Canvas {
 public:
  Canvas(common::Framebuffer& framebuffer, graphics_state& state) : framebuffer_(framebuffer), state_(state) {}

  // Corners in any order, limited to the screen. set_clip keeps the previous rectangle for
  // restore_clip.
  void set_clip(int x1, int y1, int x2, int y2);
  void restore_clip();
  bool inside_clip(int x, int y) const;

  void move_to(int x, int y);
  // Both end points drawn; the current position ends at (x2, y2).
  void draw_line(int x1, int y1, int x2, int y2, std::uint8_t colour);
  // From the current position, whose pixel the previous segment already drew.
  void line_to(int x, int y, std::uint8_t colour);
  void line_rel(int dx, int dy, std::uint8_t colour);
  // The four sides as one draw_line and three line_to; the current position is kept.
  void draw_rectangle(int x1, int y1, int x2, int y2, std::uint8_t colour);

  // Filled rectangle, corners in any order, limited to the screen but not to the clip
  // rectangle. The colour cards honour write_mode; the monochrome cards replace.
  void fill_bar(int x1, int y1, int x2, int y2, std::uint8_t colour);
  // fill_bar in colour 0 in replace mode; write_mode is kept.
  void clear_area(int x1, int y1, int x2, int y2);

  // Midpoint circle of radius r pixels, each point through put_pixel.
  void draw_circle(int cx, int cy, int radius, std::uint8_t colour);
  // Half-axes rx, ry in pixels, of any size: one polyline of neighbouring pixels from angle 0
  // round to it again, so the line pattern runs round it. The steps are bounded by the clip
  // rectangle's reach, not by the radii; an ellipse that encloses the clip draws nothing.
  void draw_ellipse(int cx, int cy, long double rx, long double ry, std::uint8_t colour);

  // In write_mode, inside the clip rectangle only.
  void put_pixel(int x, int y, std::uint8_t colour);
  std::uint8_t get_pixel(int x, int y) const;

  // Palette entry (0..15) := 6-bit EGA value.
  void set_palette(int index, std::uint8_t ega_value);

  common::Framebuffer& framebuffer() { return framebuffer_; }
  graphics_state& state() { return state_; }

 private:
  void write_pixel(int x, int y, std::uint8_t colour, std::uint8_t mode);
  void trace_line(int x1, int y1, int x2, int y2, std::uint8_t colour, bool plot_first);

  common::Framebuffer& framebuffer_;
  graphics_state& state_;
};

}  // namespace graphics
