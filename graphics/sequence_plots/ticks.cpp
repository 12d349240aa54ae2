// The two axes of a panel: ticks, grid lines and labels.
#include <cmath>

#include "graphics/kernel/frame_lines.h"
#include "graphics/kernel/graphics_text.h"
#include "graphics/sequence_plots/plot_frame.h"
#include "ui/numbers.h"

namespace graphics {

namespace {

constexpr int major_tick_length = 5;
constexpr int minor_tick_length = 3;
constexpr int value_tick_length = 3;
constexpr int value_label_left = 8;
constexpr int bitmap_card = 5;

// One division of the value axis at `row`; the label's top lies `label_raise` rows above
// `label_row`, which is the row with its offset cut rather than rounded.
struct value_mark {
  int division;
  int row;
  int label_row;
  long double value;
  long double magnitude;
  int label_width;
};

// The tick sits on the rounded row and the label on the cut one, so the two can differ by a pixel.
void draw_value_mark(Kernel& kernel, const plot_panel& panel, int panels, const value_mark& mark) {
  draw_solid_line(kernel, panel.x_left - value_tick_length, mark.row, panel.x_left, mark.row, panel.axis_colour);
  // Two panels have half the room: every second division is a bare tick.
  if (panels == 2 && mark.division % 2 != 0) return;
  // Division 0 is the zero line, which draw_frame_box draws solid, and division 20 is a full panel
  // height away, on the frame's edge. Both keep their label but need no grid line.
  if (mark.division % 20 != 0)
    draw_grid_line(kernel, panel.x_left + 1, mark.row, panel.x_right - 1, mark.row, panel.grid_colour,
                   value_grid_pattern);
  const int label_raise = kernel.state().open_card == bitmap_card ? 1 : 5;
  draw_text(kernel, value_label_left, mark.label_row - label_raise,
            value_label(mark.value, mark.magnitude, mark.label_width));
}

}  // namespace

void draw_sample_axis(Kernel& kernel, const plot_panel& panel, std::int32_t n_first, std::int32_t n_last,
                      const std::function<bool()>& stop) {
  const std::int32_t samples = n_last - n_first;
  const sample_steps steps = sample_tick_steps(samples, panel.x_scale);
  // The gap below the frame grows with the screen: 8 rows at a height of 480, 5 at 350.
  const int label_top = panel.y_bottom + kernel.state().screen_height / 60;
  for (std::int32_t k = 0; k <= samples; ++k) {
    const int x = sample_column(panel, k);
    if (k % steps.major == 0) {
      // The first and last samples get a tick and a label but no grid line, as they bound the
      // plotted stretch.
      if (k > 0 && k < samples)
        draw_grid_line(kernel, x, panel.y_bottom, x, panel.y_top, panel.grid_colour, sample_grid_pattern);
      draw_solid_line(kernel, x, panel.y_bottom, x, panel.y_bottom + major_tick_length, panel.axis_colour);
      // Ticks are counted from n_first, not from index 0: starting at -5 with a major step of 10,
      // the labels read -5, 5, 15. The sum is made in a wider type so that it cannot overflow.
      draw_text(kernel, x, label_top, ui::int_text(static_cast<long long>(k) + n_first));
    } else if (k % steps.minor == 0) {
      draw_solid_line(kernel, x, panel.y_bottom, x, panel.y_bottom + minor_tick_length, panel.axis_colour);
    }
    // Asked after the tick, so at least the first one is drawn even when an Esc is already
    // waiting.
    if (stop()) return;
  }
}

// Walks outwards from the zero row, marking division i above and below it in the same pass. There
// is no count to stop at: the loop ends when neither side fits in the frame, which needs a y_step
// above 0. For a range of -1..1 a division is worth 0.1 and each side gets ten.
void draw_value_axis(Kernel& kernel, const plot_panel& panel, const plot_range& range, int panels,
                     const std::function<bool()>& stop) {
  const long double unit = (range.plot_max - range.plot_min) / 20;
  for (int i = 0;; ++i) {
    const long double offset = i * panel.y_step;
    const int cut = static_cast<int>(std::trunc(offset));
    const int rounded = static_cast<int>(std::nearbyint(offset));
    const long double magnitude = i * unit;
    bool drew = false;
    // The fit is tested with the cut offset, so rounding cannot lose the outermost division. With
    // y_zero 200, y_top 25 and an offset of 175.5, the cut row 25 still fits, while the rounded
    // row would be 24.
    if (panel.y_zero - cut >= panel.y_top) {
      draw_value_mark(kernel, panel, panels, {i, panel.y_zero - rounded, panel.y_zero - cut, magnitude, magnitude, 7});
      drew = true;
    }
    // Starts at 1, since division 0 was already marked by the upper branch.
    if (i >= 1 && panel.y_zero + cut <= panel.y_bottom) {
      // The positive magnitude is passed beside the negative value, so value_label picks fixed or
      // exponent form alike on both sides; the width is one more than above, which leaves room for
      // the minus sign.
      draw_value_mark(kernel, panel, panels, {i, panel.y_zero + rounded, panel.y_zero + cut, -magnitude, magnitude, 8});
      drew = true;
    }
    if (!drew || stop()) return;
  }
}

}  // namespace graphics
