#include "common/text_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/framebuffer.h"
#include "platform/terminal_graphics.h"

namespace platform {
namespace {

// A text as the drawing kernel writes one: its ink, a block of 6 x 8 pixels a character
// (every other pixel inked, as glyphs are), between begin_text and end_text.
void draw_text(common::Framebuffer& screen, int x, int y, const std::string& text, std::uint8_t colour = 15) {
  screen.begin_text();
  for (std::size_t i = 0; i < text.size(); ++i)
    for (int dy = 0; dy < 8; ++dy)
      for (int dx = 0; dx < 6; dx += 2) screen.set_pixel(x + static_cast<int>(i) * 8 + dx, y + dy, colour);
  screen.end_text(text, colour);
}

void fill(common::Framebuffer& screen, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) screen.set_pixel(x, y, colour);
}

std::vector<std::string> shown_texts(const common::Framebuffer& screen) {
  std::vector<std::string> texts;
  for (const common::text_label& label : screen.text_labels()) texts.push_back(label.text);
  return texts;
}

TEST(TextLabels, ATextStaysWhileItsInkStands) {
  common::Framebuffer screen;
  screen.resize(640, 480);
  draw_text(screen, 100, 10, "  Abscisas : 1.5  ");
  draw_text(screen, 100, 40, "Ordenadas");
  ASSERT_EQ(shown_texts(screen), (std::vector<std::string>{"Abscisas : 1.5", "Ordenadas"}));
  const common::text_label first = screen.text_labels().front();
  EXPECT_EQ(first.left, 100);  // the box of its ink
  EXPECT_EQ(first.top, 10);
  EXPECT_EQ(first.bottom, 17);

  // A cursor line through a text leaves it; a clear over it takes it away.
  fill(screen, 104, 0, 104, 479, 5);
  EXPECT_EQ(shown_texts(screen).size(), 2u);
  fill(screen, 90, 5, 400, 20, 0);
  EXPECT_EQ(shown_texts(screen), std::vector<std::string>{"Ordenadas"});

  // Drawn again from the same corner: only the new text.
  draw_text(screen, 100, 40, "Magnitud");
  EXPECT_EQ(shown_texts(screen), std::vector<std::string>{"Magnitud"});
  // Blank texts and pixels outside texts are no texts; a clear of the screen forgets all.
  draw_text(screen, 10, 200, "   ");
  fill(screen, 10, 300, 20, 310, 3);
  EXPECT_EQ(shown_texts(screen).size(), 1u);
  screen.clear();
  EXPECT_TRUE(shown_texts(screen).empty());
}

TEST(TextLabels, TextsArePlacedOnTheCellsOfTheBraillePicture) {
  common::Framebuffer screen;
  screen.resize(800, 600);
  const braille_picture picture = render_braille(screen, 80, 24);  // 64 x 24 cells, from column 8
  ASSERT_EQ(picture.columns, 64);
  struct text_case {
    const char* name;
    std::vector<std::pair<int, std::string>> texts;  // x and text, all at y = 300
    std::vector<std::pair<int, std::string>> expected;  // column and text
  };
  const std::vector<text_case> cases = {
      {"at its place", {{400, "0.5"}}, {{8 + 32, "0.5"}}},
      {"pushed past the one before", {{0, "Abscisas : 1.0E+00"}, {80, "Ordenadas"}}, {{8, "Abscisas : 1.0E+00"}, {27, "Ordenadas"}}},
      {"pulled left into the row", {{780, "<O> Ocultar cursor"}}, {{62, "<O> Ocultar cursor"}}},
      {"pulled left together", {{700, "aaaaaaaaaa"}, {760, "bbbbbbbbbb"}}, {{59, "aaaaaaaaaa"}, {70, "bbbbbbbbbb"}}},
      {"cut where the row is full",
       {{0, std::string(50, 'x')}, {400, std::string(40, 'y')}},
       {{0, std::string(50, 'x')}, {51, std::string(29, 'y')}}},
  };
  for (const text_case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.clear();
    for (const auto& [x, text] : c.texts) draw_text(screen, x, 297, text, 14);
    std::vector<std::pair<int, std::string>> placed;
    for (const placed_text& text : place_texts(screen, picture, 8, 80)) {
      EXPECT_EQ(text.row, 12);
      EXPECT_EQ(text.colour, 14);
      placed.emplace_back(text.column, text.text);
    }
    EXPECT_EQ(placed, c.expected);
  }
}

}  // namespace
}  // namespace platform
