/*
 * Chooses between two attribute tables of the same layout, which drawing code reads by entry
 * number; the colour one needs a colour card and no MONO switch.
 */
#include <array>
#include <cstdint>

#include "app/mode_screens.h"
#include "app/ondaria.h"
#include "ui/screen_text.h"

namespace app {
namespace {

using colour_entries = std::array<std::uint8_t, 12>;

constexpr colour_entries colour_table{23, 113, 113, 31, 23, 26, 2, 4, 7, 8, 7, 113};
constexpr colour_entries monochrome_table{7, 112, 112, 15, 15, 15, 7, 7, 15, 7, 7, 112};

}  // namespace

void choose_colour_table(Ondaria& app) {
  const bool colour = ui::is_colour_card(app.ui) && !has_switch(app, " MONO ");
  app.ui.colours = colour ? colour_table : monochrome_table;
  app.ui.monochrome = !colour;
}

}  // namespace app
