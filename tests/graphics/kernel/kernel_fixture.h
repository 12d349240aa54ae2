// A headless machine with the drawing kernel open on a card, and a reader of what it drew.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "graphics/graphics_mode.h"
#include "support/headless_machine.h"

namespace graphics_test {

using point = std::pair<int, int>;
using points = std::vector<point>;

// Row by row, as lit() lists them.
inline points sorted(points p) {
  std::sort(p.begin(), p.end(), [](const point& a, const point& b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
  return p;
}

class KernelTest : public ::testing::Test {
 protected:
  explicit KernelTest(int card = 4) { kernel.open_graphics(card); }

  // Every pixel of a colour other than 0, row by row.
  points lit() const {
    points found;
    const common::Framebuffer& fb = hm.machine.framebuffer;
    for (int y = 0; y < fb.height(); ++y)
      for (int x = 0; x < fb.width(); ++x)
        if (fb.pixel(x, y) != 0) found.emplace_back(x, y);
    return found;
  }
  // The colours of the given pixels, in order.
  std::vector<int> colours_at(const points& where) const {
    std::vector<int> found;
    for (const auto& [x, y] : where) found.push_back(kernel.get_pixel(x, y));
    return found;
  }

  test_support::HeadlessMachine hm;
  graphics::graphics_state state;
  graphics::Kernel kernel{hm.machine, state};
};

}  // namespace graphics_test
