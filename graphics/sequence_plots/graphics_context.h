// What a plot command of sequence mode works with: the toolkit for its text windows, the five
// sequence records, the card and printer settings, the drawing kernel's state, and what the
// representation menu remembers between commands.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "graphics/graphics_settings.h"
#include "graphics/hard_copy/grab.h"
#include "graphics/kernel/graphics_state.h"
#include "signals/dsp/sequence_record.h"
#include "ui/toolkit.h"

namespace graphics {

// "líneas" (code page 437), the plot style at start-up.
std::string lines_style();

// Kept by the program for the whole run.
struct representation_state {
  // Only its first letter counts: "l" draws stems, anything else a polyline.
  std::string plot_style = lines_style();
  // The automatic range of the first panel of "Partes real e imaginaria", kept for its second.
  long double auto_max = 0;
  long double auto_min = 0;
  // The slots of "Comparar secuencias", in the order chosen.
  std::array<int, 4> compared{};
  int compared_count = 0;
};

struct graphics_context {
  ui::Toolkit& tk;
  signals::sequence_state& seq;
  graphics_settings& settings;
  graphics_state& state;
  representation_state& plots;
  // The shell's redraw of the mode screen, after the limits form changed the current slot.
  std::function<void()> redraw_mode_screen = {};
  // Items 9 ("Tarjeta ...") and 10 ("Impresión ...") of the comparison menu, which the shell
  // owns; the text of the open list is refreshed by it.
  std::function<void(int item)> settings_item = {};
  // The screen grab's switch and numbering; without it Print Screen prints.
  grab_files* grabs = nullptr;
};

}  // namespace graphics
