// What a system command works with: the toolkit, the current system and the saved
// specification, and the shell's services that live above this folder.
#pragma once

#include <functional>
#include <string>

#include "systems/design/iir_types.h"
#include "systems/design/system_record.h"
#include "ui/toolkit.h"

namespace systems {

struct system_context {
  ui::Toolkit& tk;
  system_state& sys;
  // The edge marks of the last IIR design, which the listings show.
  iir_edge_marks& marks;
  // The starting mask of the file dialogs (the current directory and "*").
  std::string& directory_mask;
  // Draws the title rows and the status area again.
  std::function<void()> redraw_mode_screen;
  // Builds the system bar for a new filter type (and adjusts the record as the bar demands).
  std::function<void(int new_tipo, bool keep)> rebuild_system_bar;
};

}  // namespace systems
