#include "app/title_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

void put_row(platform::TextScreen& screen, std::string_view text, std::uint8_t attribute, int from) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const int cell = platform::TextScreen::offset(from + static_cast<int>(k), 0);
    screen.video()[cell] = static_cast<std::uint8_t>(text[k]);
    screen.video()[cell + 1] = attribute;
  }
}

// Row 1 as the program's end leaves it: the version in colour-table entry 5 (26, bright green
// on blue), the credit in entry 0 (23, grey on blue), blanks to the end of the row.
class TitleLine : public ::testing::Test {
 protected:
  TitleLine() {
    put_row(screen, std::string(80, ' '), 23, 0);
    put_row(screen, "  - ONDARIA - Ver 3.20f", 26, 0);
    put_row(screen, "(c) 1995", 23, 46);
  }
  platform::TextScreen screen;
};

TEST_F(TitleLine, EachRunOfCellsCarriesTheColoursOfItsAttribute) {
  const std::string gap(23, ' ');
  EXPECT_EQ(app::title_line_text(screen, true),
            "\x1b[0;92;44m  - ONDARIA - Ver 3.20f\x1b[0;37;44m" + gap + "(c) 1995\x1b[0m");
  EXPECT_EQ(app::title_line_text(screen, false), "  - ONDARIA - Ver 3.20f" + gap + "(c) 1995");
}

TEST_F(TitleLine, TheMonochromeModeGivesRenditionsAndAnEmptyRowNothing) {
  screen.video_mode = 7;
  put_row(screen, "  - ONDARIA - Ver 3.20f", 0x0F, 0);
  put_row(screen, std::string(57, ' '), 0x07, 23);
  EXPECT_EQ(app::title_line_text(screen, true), "\x1b[0;1m  - ONDARIA - Ver 3.20f\x1b[0m");
  put_row(screen, std::string(80, ' '), 0x07, 0);
  EXPECT_EQ(app::title_line_text(screen, true), "");
}

}  // namespace
