// Print Screen while a plot is shown: the graphics screen goes to the printer as ESC/P bands,
// or, with " /GRAB ", into grab files. Plots wait for their keys through
// wait_key_with_hard_copy, so the copy is only ever made of a finished plot.
#pragma once

#include <cstdint>

#include "graphics/graphics_settings.h"
#include "graphics/hard_copy/grab.h"
#include "graphics/hard_copy/hard_copy_bands.h"
#include "graphics/kernel/graphics_state.h"
#include "ui/toolkit.h"

namespace graphics {

// The part of the screen a plot of the card uses: for the Hercules card, its 340 rows.
// Pre: valid_card(graphics_card).
screen_extent plot_extent(int graphics_card);

// The framebuffer to the printer device in the bands of settings.printer_pins and the card,
// then CR LF. A printer that cannot be opened or fails a write gets the error beep; the copy
// stops there.
void print_screen(ui::Toolkit& tk, const graphics_settings& settings, int graphics_card);

// Which menu's plot is shown: a system plot carries the plot message, kept off the paper.
enum class plot_mode { sequences, systems };

// What a plot's Print Screen copies and where to.
struct hard_copy_target {
  const graphics_settings& settings;
  grab_files& grabs;
  graphics_state& state;  // the plot's screen: its card and its plot message
  plot_mode mode = plot_mode::sequences;
};

// A grab when grabs.enabled, else print_screen, of the card open in target.state; nothing
// while no graphics screen is shown. A system plot's message is cleared for the copy and
// drawn again after it.
void make_hard_copy(ui::Toolkit& tk, const hard_copy_target& target);

// Forgets a Print Screen pressed before the wait, then makes a hard copy for every Print
// Screen until a key comes, and reads it as ui::read_key does (tk.extended_key tells a scan
// code).
std::uint8_t wait_key_with_hard_copy(ui::Toolkit& tk, const hard_copy_target& target);

}  // namespace graphics
