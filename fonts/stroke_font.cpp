/*
 * Measures and draws text by walking its bytes through stroke_glyph and summing the advances in
 * whole font units. Scaling and rounding come last, which keeps the pen position exact.
 */
#include "fonts/stroke_font.h"

#include <cmath>

#include "fonts/stroke_font_data.h"

namespace fonts {

namespace {

const generated::StrokeFontData& font() { return generated::simplex; }

int to_pixels(int origin, double units, double scale) {
  return origin + static_cast<int>(std::lround(units * scale));
}

}  // namespace

int stroke_height() { return font().height; }

int stroke_baseline() { return font().baseline; }

StrokeGlyph stroke_glyph(std::uint8_t ch) {
  if (ch < generated::first_stroked || ch > generated::last_stroked) {
    return {{}, font().glyphs[' ' - generated::first_stroked].advance};
  }
  // The table starts at first_stroked, so 'A' (65) is entry 33.
  const generated::StrokeGlyphIndex& glyph = font().glyphs[ch - generated::first_stroked];
  return {std::span<const StrokeMove>(font().moves + glyph.start, static_cast<std::size_t>(glyph.count)),
          glyph.advance};
}

int stroke_text_width(std::string_view text, double scale) {
  long units = 0;
  for (const char c : text) units += stroke_glyph(static_cast<std::uint8_t>(c)).advance;
  // Three advances of 11 at scale 0.5 give 16.5, rounded to 17; rounding each one would give 18.
  return static_cast<int>(std::lround(static_cast<double>(units) * scale));
}

void draw_stroke_text(std::string_view text, int x, int y, double scale, const LineSink& line) {
  long pen_x = 0;  // font units from x to the current character's left edge
  for (const char c : text) {
    const StrokeGlyph glyph = stroke_glyph(static_cast<std::uint8_t>(c));
    // Placeholders until the first move sets them: a character's first move has to be pen up, or a
    // line would start at pixel (0, 0).
    int last_x = 0;
    int last_y = 0;
    for (const StrokeMove& move : glyph.moves) {
      const int px = to_pixels(x, static_cast<double>(pen_x + move.x), scale);
      const int py = to_pixels(y, move.y, scale);
      if (move.pen_down) line(last_x, last_y, px, py);
      last_x = px;
      last_y = py;
    }
    pen_x += glyph.advance;
  }
}

}  // namespace fonts
