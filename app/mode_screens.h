// The screen between commands: title rows, mode header, status area and hint row; and the
// about box.
#pragma once

#include <string>

namespace app {

struct Ondaria;

// The maker's credit line of the title row (code page 437).
std::string credit_line();

// Chooses the colour table (or the monochrome one, with " MONO " or a monochrome card) into
// app.ui.colours and app.ui.monochrome.
void choose_colour_table(Ondaria& app);

// Draws the title rows and the status area of the current mode, composed off screen and shown
// in one move; an open pull-down is closed first and opened again at the end.
void redraw_mode_screen(Ondaria& app);

// Draws the about box, seeds the random generator, waits for a key and removes the box.
void show_about_box(Ondaria& app);

}  // namespace app
