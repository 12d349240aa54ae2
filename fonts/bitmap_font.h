// The code page 437 bitmap fonts: 8 x 16 for the text screen, 8 x 14 for the graphics text of
// card 5. Built into the program, so nothing is read at run time.
#pragma once

#include <cstdint>

namespace fonts {

inline constexpr int glyph_width = 8;

// The glyph of code page 437 byte ch: one byte a row, top row first, the leftmost pixel in
// the top bit (0x80). 16 rows for glyph_8x16, 14 for glyph_8x14. Bytes 0, 20h and FFh are blank.
const std::uint8_t* glyph_8x16(std::uint8_t ch);
const std::uint8_t* glyph_8x14(std::uint8_t ch);

}  // namespace fonts
