// The shell between the menu bar and the commands: dispatch, hot keys and mode switches.
#pragma once

#include <cstdint>

#include "signals/sequence_context.h"
#include "systems/system_context.h"

namespace app {

struct Ondaria;

// What the sequence and system commands work with, over the program's state, with the
// shell's redraw of the mode screen (and, for systems, its rebuild of the system bar).
signals::sequence_context sequence_context_of(Ondaria& app);
systems::system_context system_context_of(Ondaria& app);

// The bar of the current mode.
struct menu_bar;
menu_bar& current_bar(Ondaria& app);

// Runs the command of the current mode for the bar column and app.ui.menu.item.
void dispatch_command(Ondaria& app, int column);

// Reacts to a key that ended the menu bar (app.ui.menu.hot_key, hot_key_extended).
void handle_menu_key(Ondaria& app, std::uint8_t key, bool extended);

void switch_to_system_mode(Ondaria& app);
void switch_to_sequence_mode(Ondaria& app);

// After a command: whether it was "Salir" of the current mode's "Archivo" menu.
bool leaving(const Ondaria& app);

}  // namespace app
