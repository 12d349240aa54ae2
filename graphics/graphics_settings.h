// The two settings that the representation and graphics menus show in their last items.
#pragma once

namespace graphics {

struct graphics_settings {
  int graphics_card = 4;  // 1..7, see video_cards.h
  int printer_pins = 8;   // 8 or 24, for the hard copy
};

// 8 <-> 24.
constexpr int toggled_pins(int printer_pins) { return 32 - printer_pins; }

}  // namespace graphics
