// A picture in 8-bit RGB, as the screen images and the PNG writer exchange it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct rgb_image {
  int width = 0;
  int height = 0;
  // Row-major, top row first, three bytes (R, G, B) a pixel: width * height * 3 bytes.
  std::vector<std::uint8_t> pixels;

  rgb_image() = default;
  // Every pixel black. Negative sizes count as 0.
  rgb_image(int w, int h)
      : width(w > 0 ? w : 0),
        height(h > 0 ? h : 0),
        pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0) {}

  // Pre: 0 <= x < width, 0 <= y < height. rgb is 0xRRGGBB.
  void set(int x, int y, std::uint32_t rgb) {
    std::uint8_t* p = &pixels[byte_offset(x, y)];
    p[0] = static_cast<std::uint8_t>(rgb >> 16);
    p[1] = static_cast<std::uint8_t>(rgb >> 8);
    p[2] = static_cast<std::uint8_t>(rgb);
  }
  std::uint32_t at(int x, int y) const {
    const std::uint8_t* p = &pixels[byte_offset(x, y)];
    return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
  }

 private:
  std::size_t byte_offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  }
};

}  // namespace platform
