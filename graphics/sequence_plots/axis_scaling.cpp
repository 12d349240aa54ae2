// Where a panel lies on the screen and how samples and values map to its pixels.
#include <cmath>

#include "common/real6.h"
#include "graphics/sequence_plots/plot_frame.h"
#include "ui/numbers.h"

namespace graphics {

namespace {

// Rounds to the nearest integer, halves to even (the default rounding mode).
int nearest(long double x) { return static_cast<int>(std::nearbyint(x)); }

}  // namespace

plot_panel panel_rectangle(int width, int height, int panels, int which) {
  plot_panel panel;
  panel.x_left = static_cast<std::uint16_t>(width / 10);
  panel.x_right = static_cast<std::uint16_t>(width - width / 30);
  if (panels == 1) {
    panel.y_top = static_cast<std::uint16_t>(height / 10);
    panel.y_bottom = static_cast<std::uint16_t>(height - height / 10 + 1);
  } else {
    const int lower_shift = which == 2 ? height / 2 : 0;
    panel.y_top = static_cast<std::uint16_t>(height / 20 - 10 + lower_shift);
    panel.y_bottom = static_cast<std::uint16_t>(height / 2 - height / 20 - 6 + lower_shift);
  }
  return panel;
}

void set_panel_scales(plot_panel& panel, std::int32_t n_first, std::int32_t n_last) {
  const long double steps = static_cast<long double>(n_last) - static_cast<long double>(n_first);
  panel.x_scale = common::round_to_real6((panel.x_right - panel.x_left) / steps);
  panel.y_step = common::round_to_real6((panel.y_bottom - panel.y_top) / 20.0L);
}

sample_steps sample_tick_steps(std::int32_t samples, long double x_scale) {
  const std::int32_t major = samples / 10 >= 1 ? samples / 10 : 1;
  // Halve while the short ticks would stand more than 5 pixels apart, then double back until
  // they divide the major step, so that every major tick falls on a short one.
  long double r = major;
  while (x_scale * r / 2 > 5 && r / 2 >= 1) r /= 2;
  while (major % static_cast<std::int32_t>(std::trunc(r)) != 0) r *= 2;
  return {major, static_cast<std::int32_t>(std::trunc(r))};
}

int sample_column(const plot_panel& panel, std::int32_t k) {
  return panel.x_left + nearest(static_cast<long double>(k) * panel.x_scale);
}

void widen_empty_range(plot_range& range) {
  if (range.plot_max == range.plot_min) {
    range.plot_max = 1;
    range.plot_min = -1;
  }
}

int zero_row(const plot_panel& panel, const plot_range& range) {
  return nearest(panel.y_top + (panel.y_bottom - panel.y_top) * range.plot_max / (range.plot_max - range.plot_min));
}

std::string value_label(long double value, long double magnitude, int width) {
  const int form = magnitude > 0.00001L && magnitude < 10000000.0L ? 0 : 1;
  return " " + ui::format_real(value, width, form);
}

}  // namespace graphics
