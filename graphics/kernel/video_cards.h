// The seven video cards the plots can be drawn on, in the order of the card menu.
#pragma once

#include <cstdint>
#include <string>

namespace graphics {

struct video_card {
  const char* menu_entry;   // the entry of the card menu, 13 characters
  int width;                // pixels
  int library_height;       // rows of the mode's screen
  int plot_height;          // rows a plot may use (the Hercules card leaves its last 8 unused)
  bool monochrome;          // one bit per pixel: colours 0 and 1 only
  std::uint8_t video_mode;  // BIOS video mode while the card shows graphics
};

inline constexpr int card_count = 7;

// Whether graphics_card names one of the seven cards.
constexpr bool valid_card(int graphics_card) { return graphics_card >= 1 && graphics_card <= card_count; }

// Pre: valid_card(graphics_card).
const video_card& card_info(int graphics_card);

// Cards 1, 6 and 7; false for a number that is not a card.
bool is_monochrome_card(int graphics_card);

// The card menu entry with one blank in front (14 characters), as the representation menus
// show it; 14 blanks for a number that is not a card, so a menu keeps its width.
std::string card_name(int graphics_card);

// The entries of the card menu, separated by '\', for the pop-up list.
std::string card_menu_entries();

}  // namespace graphics
