/*
 * Looks glyphs up in the two generated tables; a byte index cannot run past their 256 entries.
 */
#include "fonts/bitmap_font.h"

namespace fonts {

namespace generated {
extern const std::uint8_t glyphs_8x16[256][16];
extern const std::uint8_t glyphs_8x14[256][14];
}  // namespace generated

const std::uint8_t* glyph_8x16(std::uint8_t ch) { return generated::glyphs_8x16[ch]; }

const std::uint8_t* glyph_8x14(std::uint8_t ch) { return generated::glyphs_8x14[ch]; }

}  // namespace fonts
