// The program-wide state: one aggregate owned by main and passed to every command.
#pragma once

#include <cstdint>
#include <string>

#include "app/menu_bar.h"
#include "board/batch_launch.h"
#include "board/board_settings.h"
#include "graphics/graphics_settings.h"
#include "graphics/kernel/graphics_state.h"
#include "graphics/sequence_plots/graphics_context.h"
#include "graphics/system_plots/system_plot_context.h"
#include "platform/machine.h"
#include "signals/dsp/sequence_record.h"
#include "signals/files/sequence_file_command.h"
#include "signals/generation/generation_parameters.h"
#include "signals/processing/processing_frame.h"
#include "systems/design/iir_types.h"
#include "systems/design/system_record.h"
#include "ui/toolkit.h"

namespace app {

struct Ondaria {
  Ondaria() : ui(machine) {}
  Ondaria(const Ondaria&) = delete;
  Ondaria& operator=(const Ondaria&) = delete;

  platform::Machine machine;
  ui::Toolkit ui;  // window stack, colour table, menu_state, form table

  // One blank, then every parameter folded to upper case and followed by one blank.
  std::string command_line_text = " ";
  std::uint8_t work_mode = 0;  // 0 sequence mode, 1 system mode
  std::string directory_mask;  // starting mask of the file dialogs
  bool comparing_systems = false;

  signals::sequence_state seq;  // sequences[0..4] and current_slot
  signals::generation_parameters gen;  // the last values of every generation form
  signals::processing_parameters proc;  // the last values of every processing form
  signals::print_form_memory print_memory;  // the last values of the print form
  systems::system_state sys;    // the current system and the saved specification
  systems::iir_edge_marks marks;  // the edges that defined the last IIR design

  menu_bar sequence_bar;
  menu_bar system_bar;

  // The card and printer settings shown on the bars' card and printer items, the drawing
  // kernel's state and what the representation menu remembers between plots.
  graphics::graphics_settings graphics;
  graphics::graphics_state drawing;
  graphics::representation_state plots;
  graphics::grab_files grabs;  // " /GRAB " and the number of the next grab
  graphics::system_plot_state system_plots;  // colours and cursor table of the system plots

  board::board_settings board;  // board_a, board_b, board_state and the sample block
  board::batch_setup batch;     // how APL.BAT is run; main lends it the console
};

// Whether a switch such as " /DEBUG " is on the command line.
bool has_switch(const Ondaria& app, const char* blank_delimited);

// Runs the laboratory until the user leaves it; returns the exit code.
int run(Ondaria& app);

}  // namespace app
