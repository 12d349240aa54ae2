// The form of the clock parameters a and b shared by the four data commands: a framed window
// 18 x 6 with the footer " <SPC> Aceptar ", the fields "a" and "b" in its first rows and the
// read-outs "Fc= " and "Fm= " (kHz) in its rows 3 and 4, refreshed after every field edited.
#pragma once

#include <string>

#include "board/board_settings.h"
#include "ui/toolkit.h"

namespace board {

// The read-out lines as shown: "Fc= 3.606 KHz " or "Fc= indefinido" (code page 437).
std::string cutoff_line(const ui::Toolkit& tk, std::int16_t a);
std::string sampling_line(const ui::Toolkit& tk, std::int16_t a, std::int16_t b);

// Runs the form in the window whose top-left corner is (x1, y1); with offer_defaults an
// undefined a becomes 13 and an undefined b 36 first. A field left undefined stores -1. True
// when the form was accepted with Space, false after Escape. The windows are closed again.
bool ask_parameters(ui::Toolkit& tk, board_settings& board, int x1, int y1, bool offer_defaults);

}  // namespace board
