// What a sequence command works with: the toolkit for its windows and forms, the five
// sequence records, and the shell's redraw of the mode screen (which lives above this folder).
#pragma once

#include <functional>

#include "signals/dsp/sequence_record.h"
#include "ui/toolkit.h"

namespace signals {

struct sequence_context {
  ui::Toolkit& tk;
  sequence_state& seq;
  // Draws the title rows and the status area again; commands call it after changing a slot.
  std::function<void()> redraw_mode_screen;
};

// After a generation or processing command has built its result in sequences[0] and the user
// named destination slot (1..4): copies the result there, makes it current, names it
// "NINGUNO" and redraws the mode screen.
void store_result_in_slot(sequence_context& ctx, int slot);

}  // namespace signals
