// Filled bars, circles and ellipses.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>

#include "graphics/kernel/drawing_kernel.h"
#include "graphics/kernel/video_cards.h"

namespace graphics {
namespace {

// Far beyond any screen, within the kernel's 16-bit coordinates.
constexpr long double pixel_limit = 16000;
constexpr int largest_radius = 32767;

// The nearest and farthest distance from (cx, cy) to a pixel of the rectangle.
struct rectangle_reach {
  long double nearest = 0, farthest = 0;
};
rectangle_reach reach_of(const clip_rectangle& c, int cx, int cy) {
  const auto gap = [](long double v, long double low, long double high) {
    return v < low ? low - v : v > high ? v - high : 0.0L;
  };
  const long double dx = gap(cx, c.left, c.right), dy = gap(cy, c.top, c.bottom);
  const long double far_x = std::max(std::fabs(static_cast<long double>(cx) - c.left), std::fabs(static_cast<long double>(cx) - c.right));
  const long double far_y = std::max(std::fabs(static_cast<long double>(cy) - c.top), std::fabs(static_cast<long double>(cy) - c.bottom));
  return {std::hypot(dx, dy), std::hypot(far_x, far_y)};
}

bool encloses(const clip_rectangle& c, int cx, int cy, long double rx, long double ry) {
  if (!(rx > 0 && ry > 0)) return false;
  for (const int x : {c.left, c.right})
    for (const int y : {c.top, c.bottom}) {
      const long double u = (x - static_cast<long double>(cx)) / rx, v = (y - static_cast<long double>(cy)) / ry;
      if (u * u + v * v >= 1) return false;
    }
  return true;
}

}  // namespace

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
  // Beyond the 16-bit coordinates the decision values below would overflow.
  if (radius < 0 || radius > largest_radius) return;
  // A ring that misses the clip rectangle costs nothing, however large it is.
  const rectangle_reach reach = reach_of(state_.clip, cx, cy);
  if (radius > reach.farthest + 1 || radius + 1 < reach.nearest) return;
  // The quadrants meet on the axes; each pixel is drawn once, so XOR leaves no holes there.
  std::set<std::pair<int, int>> drawn;
  auto plot_quadrants = [&](int x, int y) {
    for (const auto& [px, py] : {std::pair{cx + x, cy + y}, std::pair{cx - x, cy + y},
                                 std::pair{cx + x, cy - y}, std::pair{cx - x, cy - y}})
      if (inside_clip(px, py) && drawn.insert({px, py}).second) put_pixel(px, py, colour);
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

void Canvas::draw_ellipse(int cx, int cy, long double rx, long double ry, std::uint8_t colour) {
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (std::isnan(rx) || std::isnan(ry) || encloses(state_.clip, cx, cy, rx, ry)) return;
  // Steps of about one pixel where the ellipse can be seen; beyond twice the reach of the clip
  // the arc that shows is no longer told from its chords.
  const long double reach = reach_of(state_.clip, cx, cy).farthest;
  const long double step = 1 / std::clamp(std::max(rx, ry), 1.0L, 2 * reach + 2);
  const long double two_pi = 2 * std::numbers::pi_v<long double>;
  // Rounded from the centre, then kept to the coordinates the kernel holds.
  const auto at = [](int centre, long double offset) {
    return static_cast<int>(std::clamp(centre + std::nearbyint(offset), -pixel_limit, pixel_limit));
  };
  // The last step comes back to the start, which draws it.
  move_to(at(cx, rx), cy);
  for (long double t = step; t < two_pi + step / 2; t += step) {
    const long double angle = std::min(t, two_pi);
    line_to(at(cx, rx * std::cos(angle)), at(cy, -ry * std::sin(angle)), colour);
  }
}

}  // namespace graphics
