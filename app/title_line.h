// The title line the program leaves on the terminal it gives back when it ends: row 1 of the
// text screen, as text for standard output.
#pragma once

#include <string>

#include "platform/text_screen.h"

namespace app {

// Row 1 without its trailing blanks, as UTF-8. coloured: each run of cells of one attribute
// is preceded by the SGR sequence that shows that attribute (16 colours; renditions for the
// monochrome video mode), and the colours are reset at the end.
std::string title_line_text(const platform::TextScreen& screen, bool coloured);

}  // namespace app
