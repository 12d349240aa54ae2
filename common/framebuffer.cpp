/*
 * Holds the operations that change the whole screen or its palette, and the conversion of EGA
 * values to RGB. Each change steps the counter that front-ends compare, and replacing all pixels
 * also drops the remembered text labels, whose pixels are gone.
 */
#include "common/framebuffer.h"

#include <algorithm>

namespace common {

void Framebuffer::resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
  labels_.clear();
  ++changes_;
}

void Framebuffer::clear(std::uint8_t colour) {
  std::fill(pixels_.begin(), pixels_.end(), static_cast<std::uint8_t>(colour & 0x0F));
  labels_.clear();
  ++changes_;
}

void Framebuffer::set_palette_entry(int index, std::uint8_t ega_value) {
  palette_[index & 0x0F] = ega_value & 0x3F;
  ++changes_;
}

void Framebuffer::set_palette(const Palette& palette) {
  for (int i = 0; i < palette_size; ++i) palette_[i] = palette[i] & 0x3F;
  ++changes_;
}

std::uint32_t Framebuffer::ega_to_rgb(std::uint8_t ega_value) {
  // High bits (R G B = 2, 1, 0) weigh 0xAA, low bits (r g b = 5, 4, 3) weigh 0x55.
  auto channel = [ega_value](int high_bit, int low_bit) -> std::uint32_t {
    return ((ega_value >> high_bit) & 1u) * 0xAAu + ((ega_value >> low_bit) & 1u) * 0x55u;
  };
  // 20 is binary 010100, high R and low g, so it gives 0xAA5500.
  return channel(2, 5) << 16 | channel(1, 4) << 8 | channel(0, 3);
}

}  // namespace common
