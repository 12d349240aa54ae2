// Text on the graphics screen: the 8 x 14 bitmap font on card 5, the small stroked font on the
// other cards, in the drawing colour of the graphics state.
#pragma once

#include <string_view>

#include "graphics/kernel/drawing_kernel.h"

namespace graphics {

// The stroked font's scale (pixels per font unit): its 32-unit box becomes 10 rows, so a
// label placed 5 rows above a tick is centred on it.
inline constexpr double stroke_text_scale = 0.3125;

enum class horizontal_justify { left, centre, right };
enum class vertical_justify { top, centre, bottom };

// Size in pixels of the code page 437 text as draw_text would draw it on the open card.
int text_width(const graphics_state& state, std::string_view text);
int text_height(const graphics_state& state);

// Text with the given point as its top-left corner (or the corner or middle that the
// justification names), in state().drawing_colour.
// Card 5: the clip rectangle is opened to the whole screen, each character's left edge lies 8
// pixels after the previous one and its glyph's top row 3 rows above the given y; only set bits
// are plotted, in replace mode. Clip, write mode and pattern are as before afterwards.
// Other cards: strokes through draw_line, solid, in the current write mode and clip
// rectangle; the line pattern and the current position are kept.
void draw_text(Canvas& kernel, int x, int y, std::string_view text,
               horizontal_justify horizontal = horizontal_justify::left,
               vertical_justify vertical = vertical_justify::top);

}  // namespace graphics
