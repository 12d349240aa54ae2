#include "graphics/kernel/video_cards.h"

#include <array>

namespace graphics {

namespace {

// The Hercules card has no BIOS graphics mode; any value that is not a text mode (3 or 7)
// tells the machine that graphics is shown.
constexpr std::uint8_t hercules_graphics_mode = 0x08;

constexpr std::array<video_card, card_count> cards = {{
    {"CGA  640x200m", 640, 200, 200, true, 0x06},
    {"EGA  640x200c", 640, 200, 200, false, 0x0E},
    {"EGA  640x350c", 640, 350, 350, false, 0x10},
    {"VGA  640x480c", 640, 480, 480, false, 0x12},
    {"VGA  800x600c", 800, 600, 600, false, 0x29},
    {"ATT  640x400m", 640, 400, 400, true, 0x40},
    {"HERC 720x384m", 720, 348, 340, true, hercules_graphics_mode},
}};

}  // namespace

const video_card& card_info(int graphics_card) {
  return cards[static_cast<std::size_t>(graphics_card - 1)];
}

bool is_monochrome_card(int graphics_card) {
  return valid_card(graphics_card) && card_info(graphics_card).monochrome;
}

std::string card_name(int graphics_card) {
  if (!valid_card(graphics_card)) return std::string(14, ' ');
  return std::string(" ") + card_info(graphics_card).menu_entry;
}

std::string card_menu_entries() {
  std::string entries;
  for (const video_card& card : cards) {
    if (!entries.empty()) entries += '\\';
    entries += card.menu_entry;
  }
  return entries;
}

}  // namespace graphics
