// The small stroked font of the graphics cards other than card 5: each character a short list
// of pen moves in font units, drawn at any scale through a line callback so that the font does
// not depend on how lines reach the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace fonts {

// One pen move in font units: x to the right of the character's left edge, y down from the
// top of the font box. A move with the pen down draws a line from the previous point.
struct StrokeMove {
  int x;
  int y;
  bool pen_down;
};

struct StrokeGlyph {
  std::span<const StrokeMove> moves;
  int advance;  // font units from this character's left edge to the next one's
};

// The font box: every move has 0 <= y <= stroke_height(); the baseline lies at
// stroke_baseline() from the top.
int stroke_height();
int stroke_baseline();

// The strokes of code page 437 byte ch. Only 20h..7Eh have strokes; any other byte draws
// nothing and advances as a blank, so a text keeps its layout.
StrokeGlyph stroke_glyph(std::uint8_t ch);

using LineSink = std::function<void(int x1, int y1, int x2, int y2)>;

// Width in pixels of text drawn at scale pixels per font unit.
int stroke_text_width(std::string_view text, double scale);

// Draws the code page 437 text with the top left corner of its font box at (x, y), scale
// pixels per font unit, y growing downwards. Positions are rounded from the exact pen position,
// so rounding does not add up along a text.
void draw_stroke_text(std::string_view text, int x, int y, double scale, const LineSink& line);

}  // namespace fonts
