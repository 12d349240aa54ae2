// The graphics screen of the open video card: width x height colour indices 0..15 and a
// 16-entry palette of 6-bit EGA values. The drawing kernel (graphics/) writes it; the
// front-ends present it while the BIOS video mode is a graphics mode.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/text_labels.h"

namespace common {

class Framebuffer {
 public:
  static constexpr int palette_size = 16;
  using Palette = std::array<std::uint8_t, palette_size>;
  // The EGA power-on palette: colour i shows as its CGA colour (6 is brown, 20).
  static constexpr Palette default_palette = {0,  1,  2,  3,  4,  5,  20, 7,
                                              56, 57, 58, 59, 60, 61, 62, 63};

  Framebuffer() = default;
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  // New size, every pixel colour 0. Negative sizes count as 0.
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Pixels outside the screen read as 0 and ignore writes, so no caller can write past the
  // buffer; the kernel clips before it gets here.
  std::uint8_t pixel(int x, int y) const {
    return contains(x, y) ? pixels_[index(x, y)] : std::uint8_t{0};
  }
  // Only the low four bits of the colour are kept.
  void set_pixel(int x, int y, std::uint8_t colour) {
    if (!contains(x, y)) return;
    pixels_[index(x, y)] = colour & 0x0F;
    ++changes_;
    if (labels_.recording()) labels_.record(index(x, y));
  }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  void clear(std::uint8_t colour = 0);
  // Row-major, width() * height() colour indices, for the front-ends and hard copy.
  const std::uint8_t* pixels() const { return pixels_.data(); }

  // Palette entries hold 6-bit EGA values (bits 5..0 = r g b R G B, capitals the
  // two-thirds intensity); only the low six bits of a value are kept.
  std::uint8_t palette_entry(int index) const { return palette_[index & 0x0F]; }
  void set_palette_entry(int index, std::uint8_t ega_value);
  void set_palette(const Palette& palette);
  const Palette& palette() const { return palette_; }

  // 0xRRGGBB of a 6-bit EGA value: each channel 0x00, 0x55, 0xAA or 0xFF.
  static std::uint32_t ega_to_rgb(std::uint8_t ega_value);
  // 0xRRGGBB in which the pixel shows now.
  std::uint32_t rgb_at(int x, int y) const { return ega_to_rgb(palette_entry(pixel(x, y))); }

  // A text drawn between begin_text and end_text is remembered with the pixels it wrote
  // (see text_labels.h); text_labels gives those still shown. colour is the text's.
  void begin_text() { labels_.begin(); }
  void end_text(std::string_view text, std::uint8_t colour) { labels_.end(text, colour, pixels_, width_); }
  std::vector<text_label> text_labels() const { return labels_.shown(pixels_); }

  // Grows with every pixel, palette or size change: a front-end redraws when it differs from
  // the count it presented last.
  std::uint64_t change_count() const { return changes_; }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  Palette palette_ = default_palette;
  std::uint64_t changes_ = 0;
  TextLabels labels_;
};

}  // namespace common
