// The frame of the frequency plots of system mode (and of the pole-zero diagram): frequency
// labels along the bottom, a dotted grid of 10 x 10 divisions, value labels on either side,
// all shifted right by a horizontal offset (0, 8 for the group delay, 16 for the diagram).
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "graphics/graphics_mode.h"
#include "graphics/kernel/pixel_rounding.h"
#include "graphics/system_plots/system_plot_context.h"

namespace graphics {

// Dotted grid lines and the 0 dB line.
inline constexpr std::uint16_t frequency_grid_pattern = 0xAA00;
inline constexpr std::uint16_t zero_decibel_pattern = 0xAAAA;

// The frame's edges in rows and, without the offset, in columns.
inline constexpr int frame_top = 20;
inline constexpr int frame_left = 50;
inline constexpr int frame_margin = 20;  // rows below the frame: bottom edge at H - 20
inline constexpr int frame_side = 50;    // columns right of the frame: right edge at W - 50

enum class scale_labels {
  plain,     // every division, base + range * i / 10
  expanded,  // the lower eight half divisions, base + range * i / 20
};
enum class label_format {
  fixed,     // scale_label
  exponent,  // exponent form with one decimal
};

// A value scale spanning the frame's height from its bottom edge (base) to its top edge.
struct value_scale {
  long double base = 0;
  long double top = 1;
  scale_labels labels = scale_labels::plain;
  label_format format = label_format::fixed;
};

struct frequency_frame {
  int offset = 0;
  // Without either scale the frame has no horizontal grid (the group delay draws its own).
  std::optional<value_scale> left;
  std::optional<value_scale> right;
  // The frequency labels limf0 .. limf and the letter "f"; the pole-zero diagram has its own.
  bool frequency_labels = true;
  long double limf0 = 0;
  long double limf = 0.5L;
};

// The value of tick i of `count` from `from` to `to`; a value that is zero but for rounding
// (the middle of -R .. R) is 0, so that its label reads as zero.
long double tick_value(long double from, long double to, int i, int count);

// G = (W - 100) div 10 and D = (H - 40) div 10.
int grid_column_step(const graphics_state& state);
int grid_row_step(const graphics_state& state);

// Draws the grid, labels and frame in the plot colours (grid, axis; text in the drawing
// colour), then sets the clip rectangle to the inside of the frame for the curve.
void draw_frequency_frame(Kernel& kernel, const frequency_frame& frame, const system_plot_colours& colours);

// How the columns of a frequency plot map to angular frequencies: column 50 + k (before the
// offset) shows w0 + k / px_per_rad.
struct frequency_axis {
  long double w0 = 0;
  long double w1 = 0;
  long double px_per_rad = 0;

  long double frequency_at(int k) const { return w0 + k / px_per_rad; }
  // nearest((w - w0) * px_per_rad), the k of the column showing w.
  int column_of(long double w) const;
};
// Pre: limf > limf0.
frequency_axis frequency_axis_of(long double limf0, long double limf, int screen_width);

// The rows of values on a scale of factor s pixels per unit and bottom value b:
// H - 20 - nearest(v s) + nearest(b s), kept far inside the kernel's coordinates.
class value_rows {
 public:
  value_rows(int screen_height, long double s, long double b)
      : s_(s), bottom_(screen_height - frame_margin + nearest_pixel(b * s)) {}
  int row(long double v) const {
    return std::clamp(bottom_ - nearest_pixel(v * s_), -coordinate_limit, coordinate_limit);
  }

 private:
  long double s_;
  int bottom_;
};

inline int value_row(int screen_height, long double v, long double s, long double b) {
  return value_rows(screen_height, s, b).row(v);
}

}  // namespace graphics
