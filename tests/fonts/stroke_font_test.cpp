/*
 * Checks the stroke font at two levels: the glyph data, which is a list of pen moves with an
 * advance in font units, and the lines that drawing a text hands to a callback. The draw helper
 * gathers those lines as segments, so the tests can compare them with the glyph boxes, the
 * baseline and the text width. Fixed coordinates of the font are hardly used; expectations come
 * from the font's own advances and heights. Much of the care goes to rounding, since pen positions
 * are kept exact over a whole text and rounded when a line is made.
 */
#include "fonts/stroke_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Segment {
  int x1, y1, x2, y2;
};

// Collects the lines in the order they are drawn, which later tests rely on when they pick the
// segments of one character by index.
std::vector<Segment> draw(std::string_view text, int x, int y, double scale) {
  std::vector<Segment> segments;
  fonts::draw_stroke_text(text, x, y, scale,
                          [&](int x1, int y1, int x2, int y2) { segments.push_back({x1, y1, x2, y2}); });
  return segments;
}

// The first move has the pen up because a pen-down move there would join the glyph to wherever the
// pen was left. Requiring one pen-down move as well keeps a glyph of bare moves from passing as
// visible.
TEST(StrokeFont, PrintableAsciiHasStrokesInsideTheFontBox) {
  for (int ch = 0x21; ch <= 0x7E; ++ch) {
    const fonts::StrokeGlyph glyph = fonts::stroke_glyph(static_cast<std::uint8_t>(ch));
    EXPECT_GT(glyph.advance, 0) << char(ch);
    ASSERT_FALSE(glyph.moves.empty()) << char(ch);
    EXPECT_FALSE(glyph.moves.front().pen_down) << char(ch);  // a glyph never draws from the previous one
    EXPECT_TRUE(std::any_of(glyph.moves.begin(), glyph.moves.end(),
                            [](const fonts::StrokeMove& m) { return m.pen_down; }))
        << char(ch);
    for (const fonts::StrokeMove& move : glyph.moves) {
      EXPECT_GE(move.x, 0) << char(ch);
      EXPECT_LE(move.x, glyph.advance) << char(ch);
      EXPECT_GE(move.y, 0) << char(ch);
      EXPECT_LE(move.y, fonts::stroke_height()) << char(ch);
    }
  }
  EXPECT_GT(fonts::stroke_baseline(), 0);
  EXPECT_LT(fonts::stroke_baseline(), fonts::stroke_height());
}

TEST(StrokeFont, BytesWithoutStrokesAdvanceAsABlank) {
  const int blank = fonts::stroke_glyph(' ').advance;
  EXPECT_GT(blank, 0);
  EXPECT_TRUE(fonts::stroke_glyph(' ').moves.empty());
  // Control codes, DEL and bytes above ASCII stand for the bytes without strokes. They still take
  // the width of a space, so a text that holds them keeps its spacing.
  for (const int ch : {0x00, 0x01, 0x1F, 0x7F, 0xA4, 0xC4, 0xFF}) {
    const fonts::StrokeGlyph glyph = fonts::stroke_glyph(static_cast<std::uint8_t>(ch));
    EXPECT_TRUE(glyph.moves.empty()) << ch;
    EXPECT_EQ(glyph.advance, blank) << ch;
  }
  // Where char is signed, 0xA4 and 0xFF are negative in the text, so this also covers the step
  // from char to glyph number.
  EXPECT_TRUE(draw("\x01\xA4\xFF", 0, 0, 1.0).empty());
}

// The capital I of a simplex font is one vertical stroke from the cap line to the baseline.
TEST(StrokeFont, CapitalIIsOneVerticalStrokeOnTheBaseline) {
  const std::vector<Segment> segments = draw("I", 100, 50, 1.0);
  ASSERT_EQ(segments.size(), 1u);
  const Segment& s = segments[0];
  EXPECT_EQ(s.x1, s.x2);
  // y grows downwards from the top of the box given to draw, so the larger y is the foot of the
  // stroke, and the baseline is added to 50.
  EXPECT_EQ(std::max(s.y1, s.y2), 50 + fonts::stroke_baseline());
  EXPECT_GT(std::abs(s.y2 - s.y1), fonts::stroke_baseline() / 2);
  EXPECT_GT(s.x1, 100);
  EXPECT_LT(s.x1, 100 + fonts::stroke_glyph('I').advance);
}

// Each character's lines stay in its own box at the pen position, at every scale.
TEST(StrokeFont, LinesStayInsideEachCharactersBox) {
  struct Case {
    const char* text;
    int x, y;
    double scale;
  };
  const Case cases[] = {
      {"Hola", 0, 0, 1.0}, {"W", 10, 20, 0.5}, {"x[n]", -30, 7, 0.3}, {"Mg|", 5, 5, 2.0}, {"#%&@", 3, 3, 0.25},
  };
  for (const Case& c : cases) {
    int left = c.x;
    for (const char ch : std::string(c.text)) {
      const std::string one(1, ch);
      // The width is rounded to whole pixels here, and the next character is drawn from the sum of
      // such widths. This is simpler than the pen positions inside one text, which is why each
      // character is drawn by itself.
      const int advance = fonts::stroke_text_width(one, c.scale);
      const std::vector<Segment> segments = draw(one, left, c.y, c.scale);
      EXPECT_FALSE(segments.empty()) << c.text << ' ' << ch;
      for (const Segment& s : segments) {
        for (const auto& [px, py] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
          // One pixel of slack on each side allows for line ends and widths being rounded
          // separately. The top needs none, as no move has a negative y.
          EXPECT_GE(px, left - 1) << c.text << ' ' << ch;
          EXPECT_LE(px, left + advance + 1) << c.text << ' ' << ch;
          EXPECT_GE(py, c.y) << c.text << ' ' << ch;
          EXPECT_LE(py, c.y + fonts::stroke_height() * c.scale + 1) << c.text << ' ' << ch;
        }
      }
      left += advance;
    }
  }
}

// A text is one drawing: drawing it whole gives the lines of its characters drawn one after
// another at their pen positions, where rounding does not build up.
TEST(StrokeFont, TextIsItsCharactersSideBySide) {
  // At any other scale the rounded starts used here could differ by a pixel from the exact ones in
  // the whole text.
  const double scale = 1.0;  // whole font units: pen positions are exact
  const std::string text = "AVA";
  std::vector<Segment> expected;
  int left = 40;
  for (const char ch : text) {
    const std::vector<Segment> one = draw(std::string(1, ch), left, 9, scale);
    expected.insert(expected.end(), one.begin(), one.end());
    left += fonts::stroke_glyph(static_cast<std::uint8_t>(ch)).advance;
  }
  const std::vector<Segment> whole = draw(text, 40, 9, scale);
  ASSERT_EQ(whole.size(), expected.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(whole[i].x1, expected[i].x1) << i;
    EXPECT_EQ(whole[i].x2, expected[i].x2) << i;
    EXPECT_EQ(whole[i].y1, expected[i].y1) << i;
    EXPECT_EQ(whole[i].y2, expected[i].y2) << i;
  }
  EXPECT_EQ(left - 40, fonts::stroke_text_width(text, scale));
}

// Rounding once matters for long texts at small scales. With an advance of 20 units, ten digits at
// 0.13 are 26 pixels wide, while ten widths rounded one by one, 3 each, would give 30.
TEST(StrokeFont, TextWidthRoundsTheWholeTextAtOnce) {
  const int one = fonts::stroke_glyph('0').advance;
  struct Case {
    std::string text;
    double scale;
    int expected;
  };
  const Case cases[] = {
      {"", 1.0, 0},
      {"0", 1.0, one},
      {"0000000000", 0.13, static_cast<int>(std::lround(10 * one * 0.13))},
      {"00", 2.0, 4 * one},
  };
  for (const Case& c : cases) EXPECT_EQ(fonts::stroke_text_width(c.text, c.scale), c.expected) << c.text;

  // The tenth character starts where ten exact advances put it, not nine rounded ones.
  const double scale = 0.13;
  const std::vector<Segment> ten = draw("0000000000", 0, 0, scale);
  // All ten characters are alike, so the lines of the tenth begin at index 9 times the count for
  // one.
  const std::size_t per_glyph = draw("0", 0, 0, scale).size();
  ASSERT_EQ(ten.size(), 10 * per_glyph);
  const fonts::StrokeMove& start = fonts::stroke_glyph('0').moves[0];
  // The first line starts at the glyph's first move, provided the second move has the pen down.
  // The offset is added to nine advances in font units, and the sum is scaled and rounded once.
  EXPECT_EQ(ten[9 * per_glyph].x1, static_cast<int>(std::lround((9 * one + start.x) * scale)));
}

}  // namespace
