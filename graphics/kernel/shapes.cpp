// Filled bars and circles.
#include <algorithm>
#include <set>
#include <utility>

#include "graphics/kernel/drawing_kernel.h"
#include "graphics/kernel/video_cards.h"

namespace graphics {

void Canvas::fill_bar(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  if (!state_.graphics_active) return;
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), state_.screen_width - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), state_.screen_height - 1);
  // The monochrome cards fill through the library, which always replaces.
  const std::uint8_t mode = is_monochrome_card(state_.open_card) ? write_replace : state_.write_mode;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) write_pixel(x, y, colour, mode);
}

void Canvas::clear_area(int x1, int y1, int x2, int y2) {
  const std::uint8_t keep = state_.write_mode;
  state_.write_mode = write_replace;
  fill_bar(x1, y1, x2, y2, 0);
  state_.write_mode = keep;
}

void Canvas::draw_circle(int cx, int cy, int radius, std::uint8_t colour) {
  if (radius < 0) return;
  // The quadrants meet on the axes; each pixel is drawn once, so XOR leaves no holes there.
  std::set<std::pair<int, int>> drawn;
  auto plot_quadrants = [&](int x, int y) {
    for (const auto& [px, py] : {std::pair{cx + x, cy + y}, std::pair{cx - x, cy + y},
                                 std::pair{cx + x, cy - y}, std::pair{cx - x, cy - y}})
      if (drawn.insert({px, py}).second) put_pixel(px, py, colour);
  };
  // Midpoint method over the two regions of an ellipse with equal radii; the decision
  // values are kept four times larger so that they stay integers.
  const long long r2 = static_cast<long long>(radius) * radius;
  long long x = 0;
  long long y = radius;
  long long slope_x = 0;       // 2 r^2 x
  long long slope_y = 2 * r2 * y;  // 2 r^2 y
  long long decision = 4 * r2 - 4 * r2 * radius + r2;
  while (slope_x < slope_y) {
    plot_quadrants(static_cast<int>(x), static_cast<int>(y));
    ++x;
    slope_x += 2 * r2;
    if (decision < 0) {
      decision += 4 * (r2 + slope_x);
    } else {
      --y;
      slope_y -= 2 * r2;
      decision += 4 * (r2 + slope_x - slope_y);
    }
  }
  decision = r2 * (2 * x + 1) * (2 * x + 1) + 4 * r2 * (y - 1) * (y - 1) - 4 * r2 * r2;
  while (y >= 0) {
    plot_quadrants(static_cast<int>(x), static_cast<int>(y));
    --y;
    slope_y -= 2 * r2;
    if (decision > 0) {
      decision += 4 * (r2 - slope_y);
    } else {
      ++x;
      slope_x += 2 * r2;
      decision += 4 * (r2 - slope_y + slope_x);
    }
  }
}

}  // namespace graphics
