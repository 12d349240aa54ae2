// The program-wide state: one aggregate owned by main and passed to every command.
#pragma once

#include <string>

#include "platform/machine.h"
#include "ui/toolkit.h"

namespace app {

struct Ondaria {
  Ondaria() : ui(machine) {}
  Ondaria(const Ondaria&) = delete;
  Ondaria& operator=(const Ondaria&) = delete;

  platform::Machine machine;
  ui::Toolkit ui;
  // One blank, then every parameter folded to upper case and followed by one blank.
  std::string command_line_text = " ";
};

// Runs the laboratory until the user leaves it; returns the exit code.
int run(Ondaria& app);

}  // namespace app
