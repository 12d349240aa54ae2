// The last two commands of the representation and graphics lists: the video card the plots
// are drawn on and the printer's number of pins. Both settings are shown in those very
// items, so each command refreshes them in both bars and in the list that is open.
#pragma once

namespace app {

struct Ondaria;

// The card list at (53, 12) with the current card highlighted; a choice becomes
// graphics_card, Escape keeps it. The new name is written over the card item of the open
// list (the top window), which stays on screen.
void choose_card(Ondaria& app);

// printer_pins goes 8 <-> 24; the printer item of the open list shows the new number.
void toggle_printer_pins(Ondaria& app);

}  // namespace app
