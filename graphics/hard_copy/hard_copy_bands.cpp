#include "graphics/hard_copy/hard_copy_bands.h"

namespace graphics {

namespace {

using namespace std::string_view_literals;

// ESC J 23 (feed), ESC $ nL nH (position in 1/60 inch), ESC * m nL nH (bit image of n columns).
constexpr std::string_view eight_pin_90_dpi = "\x1B\x4A\x17\x1B\x24\x14\x00\x1B\x2A\x06\x80\x02"sv;
constexpr std::string_view eight_pin_80_dpi = "\x1B\x4A\x17\x1B\x24\x01\x00\x1B\x2A\x04\x80\x02"sv;
constexpr std::string_view eight_pin_800_first = "\x1B\x4A\x16\x1B\x24\x23\x00\x1B\x2A\x01\x20\x03"sv;
// A feed of one unit puts the odd rows between the pins of the first pass.
constexpr std::string_view eight_pin_800_second = "\x1B\x4A\x01\x1B\x24\x23\x00\x1B\x2A\x01\x20\x03"sv;
constexpr std::string_view eight_pin_720 = "\x1B\x4A\x17\x1B\x24\x01\x00\x1B\x2A\x06\xD0\x02"sv;
constexpr std::string_view twenty_four_pin_90_dpi = "\x1B\x4A\x17\x1B\x24\x14\x00\x1B\x2A\x26\x80\x02"sv;
constexpr std::string_view twenty_four_pin_800 = "\x1B\x4A\x17\x1B\x24\x23\x00\x1B\x2A\x21\x20\x03"sv;
constexpr std::string_view twenty_four_pin_720 = "\x1B\x4A\x17\x1B\x24\x01\x00\x1B\x2A\x26\xD0\x02"sv;

bool ink_at(const common::Framebuffer& screen, screen_extent extent, int x, int row) {
  return row < extent.height && prints_ink(screen.pixel(x, row));
}

// One pass: for each column, pin p shows screen row row_of(p); pins in groups of eight, the top
// pin of each group in bit 7.
template <typename RowOf>
std::string pass_bytes(const common::Framebuffer& screen, screen_extent extent, const band_layout& layout,
                       std::string_view header, RowOf row_of) {
  std::string bytes(header);
  const int groups = layout.pins / 8;
  bytes.reserve(header.size() + static_cast<std::size_t>(extent.width * groups));
  for (int x = 0; x < extent.width; ++x) {
    for (int group = 0; group < groups; ++group) {
      unsigned byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (ink_at(screen, extent, x, row_of(group * 8 + bit))) byte |= 0x80u >> bit;
      }
      bytes += static_cast<char>(byte);
    }
  }
  return bytes;
}

}  // namespace

band_layout band_layout_for(int printer_pins, int graphics_card) {
  if (printer_pins == 24) {
    switch (graphics_card) {
      case 1:
      case 2: return {24, 6, twenty_four_pin_90_dpi, {}};
      case 4: return {24, 2, twenty_four_pin_90_dpi, {}};
      case 5: return {24, 2, twenty_four_pin_800, {}};
      case 7: return {24, 3, twenty_four_pin_720, {}};
      default: return {24, 3, twenty_four_pin_90_dpi, {}};  // cards 3 and 6
    }
  }
  switch (graphics_card) {
    case 1:
    case 2: return {8, 2, eight_pin_90_dpi, {}};
    case 4: return {8, 1, eight_pin_80_dpi, {}};
    case 5: return {8, 1, eight_pin_800_first, eight_pin_800_second};
    case 7: return {8, 1, eight_pin_720, {}};
    default: return {8, 1, eight_pin_90_dpi, {}};  // cards 3 and 6
  }
}

bool encode_bands(const common::Framebuffer& screen, screen_extent extent, const band_layout& layout,
                  const std::function<bool(std::string_view)>& send) {
  if (layout.two_passes()) {
    // first_row counts pairs of rows: the first pass prints the even rows, the second the odd.
    const int pairs = (extent.height + 1) / 2;
    for (int first_row = 0; first_row < pairs; first_row += layout.pins) {
      const auto even = [&](int pin) { return 2 * (first_row + pin); };
      const auto odd = [&](int pin) { return 2 * (first_row + pin) + 1; };
      if (!send(pass_bytes(screen, extent, layout, layout.header, even))) return false;
      if (!send(pass_bytes(screen, extent, layout, layout.second_header, odd))) return false;
    }
    return true;
  }
  const int rows_per_band = layout.pins / layout.row_repeat;
  for (int first_row = 0; first_row < extent.height; first_row += rows_per_band) {
    const auto row_of = [&](int pin) { return first_row + pin / layout.row_repeat; };
    if (!send(pass_bytes(screen, extent, layout, layout.header, row_of))) return false;
  }
  return true;
}

std::string band_bytes(const common::Framebuffer& screen, screen_extent extent, const band_layout& layout) {
  std::string all;
  encode_bands(screen, extent, layout, [&all](std::string_view pass) {
    all += pass;
    return true;
  });
  return all;
}

}  // namespace graphics
