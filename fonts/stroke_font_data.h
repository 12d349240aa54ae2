// How the generated stroke font lays out its data; only the font's own sources include this.
#pragma once

#include <array>

#include "fonts/stroke_font.h"

namespace fonts::generated {

inline constexpr int first_stroked = 32;
inline constexpr int last_stroked = 126;

struct StrokeGlyphIndex {
  int start;    // first move in StrokeFontData::moves
  int count;    // number of moves
  int advance;  // font units to the next character
};

struct StrokeFontData {
  const StrokeMove* moves;
  int height;
  int baseline;
  std::array<StrokeGlyphIndex, last_stroked - first_stroked + 1> glyphs;
};

extern const StrokeFontData simplex;

}  // namespace fonts::generated
