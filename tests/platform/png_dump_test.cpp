/*
 * Follows a screenshot from the script to the file: the parser reads the png directive, the
 * frontend carries it out at the next key read or at shutdown, the screen is turned into an RGB
 * image, and the writer stores it. The middle steps are also tested alone on images in memory.
 * Written files are decoded again with libpng, so the writer is not checked against itself. Pixel
 * positions are taken from the built-in font, which keeps the tests valid if a glyph changes.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dos_test_directory.h"
#include "fonts/bitmap_font.h"
#include "platform/headless_frontend.h"
#include "platform/key_script.h"
#include "platform/png_writer.h"
#include "platform/screen_image.h"
#include "support/headless_machine.h"

namespace platform {
namespace {

using test_support::HeadlessMachine;

// Decoded independently of the writer, through libpng's reading side.
struct decoded_png {
  // Stays false unless the whole file was decoded; the pixels may be used only when it is true.
  bool ok = false;
  int width = 0;
  int height = 0;
  // Three bytes a pixel, red first, row after row without padding.
  std::vector<std::uint8_t> rgb;
  // Gives the colour as 0xRRGGBB. The position is not checked, so it must lie inside the image.
  std::uint32_t at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2];
  }
};

decoded_png read_png(const std::string& path) {
  decoded_png result;
  png_image image;
  // libpng's simplified interface wants the structure zeroed and its version set before the first
  // call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return result;
  // Asks libpng to convert to plain RGB, whatever the file uses. It has to be set before
  // PNG_IMAGE_SIZE, which works out the buffer size from the format.
  image.format = PNG_FORMAT_RGB;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  result.rgb.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 stands for tightly packed rows, the layout that at() counts on.
  result.ok = png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return result;
}

void put_cell(TextScreen& screen, int column, int row, std::uint8_t ch, std::uint8_t attr) {
  screen.video()[TextScreen::offset(column, row)] = ch;
  screen.video()[TextScreen::offset(column, row) + 1] = attr;
}

// A position inside a glyph, counted from the top and from the left; -1 means that no such dot was
// found.
struct glyph_dot {
  int line;
  int dot;
};

// The first lit and the first unlit dot of a glyph, so the tests follow the built-in font.
std::pair<glyph_dot, glyph_dot> lit_and_unlit(std::uint8_t ch) {
  glyph_dot lit{-1, -1}, unlit{-1, -1};
  const std::uint8_t* glyph = fonts::glyph_8x16(ch);
  for (int line = 0; line < text_cell_height; ++line)
    for (int dot = 0; dot < text_cell_width; ++dot) {
      // The top bit is the leftmost dot: a line of 0x18 lights dots 3 and 4. A slot is filled only
      // while its line is still negative, so the first match stays.
      glyph_dot& slot = (glyph[line] & (0x80 >> dot)) ? lit : unlit;
      if (slot.line < 0) slot = {line, dot};
    }
  return {lit, unlit};
}

TEST(PngDirective, ParsesTheFileNameAsWritten) {
  struct row {
    const char* script;
    const char* file;
  };
  // The directive word may be in either case, but the name behind the first "=" is kept exactly,
  // with its blanks, capitals, further "=" and even "<". Only ">" ends it.
  for (const row& r : std::vector<row>{{"<png=out.png>", "out.png"},
                                       {"<PNG=Plots/Shot 1.PNG>", "Plots/Shot 1.PNG"},
                                       {"<Png==x>", "=x"},
                                       {"<png=/tmp/a<b.png>", "/tmp/a<b.png"}}) {
    const key_script script = parse_key_script(r.script);
    ASSERT_EQ(script.error, "") << r.script;
    ASSERT_EQ(script.events.size(), 1u) << r.script;
    const auto* png = std::get_if<script_png>(&script.events[0]);
    ASSERT_NE(png, nullptr) << r.script;
    EXPECT_EQ(png->file, r.file) << r.script;
  }
}

TEST(PngDirective, KeepsItsPlaceAmongKeys) {
  const key_script script = parse_key_script("a<png=x.png><screen>b");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.events.size(), 4u);
  EXPECT_TRUE(std::holds_alternative<script_key>(script.events[0]));
  EXPECT_TRUE(std::holds_alternative<script_png>(script.events[1]));
  EXPECT_TRUE(std::holds_alternative<script_dump_screen>(script.events[2]));
  EXPECT_TRUE(std::holds_alternative<script_key>(script.events[3]));
}

TEST(PngDirective, RefusesAMissingNameOrAnOpenDirective) {
  // Refused are an empty name, no "=" at all, a missing ">", a line break inside the name and a
  // longer word that merely starts with png.
  for (const char* text : {"ok\n<png=>", "ok\n<png>", "ok\n<png=out.png", "ok\n<png=out\n.png>", "ok\n<pngx.png>"}) {
    const key_script script = parse_key_script(text);
    EXPECT_EQ(script.error.rfind("line 2: ", 0), 0u) << text << " gave " << script.error;
  }
}

TEST(ScreenImage, PcColoursAreTheUsualSixteen) {
  // Bits 0, 1 and 2 add AA of blue, green and red, and bit 3 adds 55 to all three. Colour 6 breaks
  // the pattern: it is brown, AA5500, not AAAA00.
  const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (std::uint8_t colour = 0; colour < 16; ++colour)
    EXPECT_EQ(pc_colour_rgb(colour), expected[colour]) << int(colour);
}

TEST(ScreenImage, TextCellsUseForegroundNibbleAndBackgroundWithoutBlink) {
  TextScreen screen;
  const auto [lit, unlit] = lit_and_unlit('A');
  // A glyph without lit or unlit dots would leave -1 here, and the positions below would fall
  // outside the cell.
  ASSERT_GE(lit.line, 0);
  ASSERT_GE(unlit.line, 0);
  struct row {
    int column, row;
    std::uint8_t attr;
    std::uint32_t ink, paper;
  };
  // The low four bits choose the ink and the next three the paper. For 0xCE that is ink 14 and,
  // without the blink bit, paper 4.
  const std::vector<row> cells = {
      {0, 0, 0x1E, 0xFFFF55, 0x0000AA},    // yellow on blue
      {79, 24, 0x07, 0xAAAAAA, 0x000000},  // the last cell: light grey on black
      {40, 12, 0xCE, 0xFFFF55, 0xAA0000},  // blink bit: background stays red, not bright red
      {5, 3, 0x70, 0x000000, 0xAAAAAA},    // selection bar
      {6, 3, 0x86, 0xAA5500, 0x000000},    // brown
  };
  for (const row& c : cells) put_cell(screen, c.column, c.row, 'A', c.attr);
  const rgb_image image = text_screen_image(screen);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  for (const row& c : cells) {
    // Cells are 8 by 16 pixels, so cell (40, 12) starts at (320, 192), and 80 by 25 cells make 640
    // by 400.
    const int x = c.column * 8, y = c.row * 16;
    EXPECT_EQ(image.at(x + lit.dot, y + lit.line), c.ink) << c.column << "," << c.row;
    EXPECT_EQ(image.at(x + unlit.dot, y + unlit.line), c.paper) << c.column << "," << c.row;
  }
}

// Mode 7 shows the monochrome adapter's renditions, not the colour reading of the bits: the
// underline attribute 01 would otherwise be blue.
TEST(ScreenImage, MonochromeCellsShowTheirRenditions) {
  TextScreen screen;
  screen.video_mode = 7;
  const auto [lit, unlit] = lit_and_unlit('A');
  struct row {
    int column;
    std::uint8_t attr;
    std::uint32_t ink, paper;
    bool underline;
  };
  const std::vector<row> cells = {
      {0, 0x07, 0xAAAAAA, 0x000000, false},  // normal
      {1, 0x0F, 0xFFFFFF, 0x000000, false},  // bright
      {2, 0x01, 0xAAAAAA, 0x000000, true},   // underlined, not blue
      {3, 0x70, 0x000000, 0xAAAAAA, false},  // reverse
      {4, 0x00, 0x000000, 0x000000, false},  // invisible
  };
  for (const row& c : cells) put_cell(screen, c.column, 0, 'A', c.attr);
  const rgb_image image = text_screen_image(screen);
  for (const row& c : cells) {
    const int x = c.column * 8;
    EXPECT_EQ(image.at(x + lit.dot, lit.line), c.ink) << c.column;
    EXPECT_EQ(image.at(x + unlit.dot, unlit.line), c.paper) << c.column;
    // The underline is the cell's bottom scan line, right across.
    for (int dot = 0; dot < 8; ++dot)
      EXPECT_EQ(image.at(x + dot, 15), c.underline ? c.ink : c.paper) << c.column << "," << dot;
  }
}

TEST(ScreenImage, TheCursorIsNotDrawn) {
  TextScreen screen;
  put_cell(screen, 10, 5, ' ', 0x17);
  screen.cursor_column = 10;
  screen.cursor_row = 5;
  screen.cursor_start = 0;  // the tallest block
  screen.cursor_end = 15;
  // Cell (10, 5) starts at pixel (80, 80). It holds a blank with attribute 0x17, so its whole area
  // must show the blue paper.
  const rgb_image image = text_screen_image(screen);
  for (int line = 0; line < 16; ++line)
    for (int dot = 0; dot < 8; ++dot) ASSERT_EQ(image.at(80 + dot, 80 + line), 0x0000AAu) << line << "," << dot;
}

class PngDump : public DosTestDirectory {};

TEST_F(PngDump, HeadlessRunWritesTheTextScreenAtTheNextKeyRead) {
  const std::string file = at("text.png");
  HeadlessMachine hm("a<png=" + file + ">b");
  EXPECT_EQ(hm.machine.keyboard.bios_read() & 0xFF, 'a');
  put_cell(hm.machine.screen, 2, 1, 'A', 0x4F);  // white on red, drawn after 'a' was read
  // Reading 'a' does not yet carry out the directive behind it. The file appears only with the
  // next read, and so includes the cell drawn in between.
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(hm.machine.keyboard.bios_read() & 0xFF, 'b');

  const decoded_png png = read_png(file);
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 400);
  const auto [lit, unlit] = lit_and_unlit('A');
  // Cell (2, 1) starts at (16, 16); attribute 0x4F gives ink 15 on paper 4.
  EXPECT_EQ(png.at(16 + lit.dot, 16 + lit.line), 0xFFFFFFu);
  EXPECT_EQ(png.at(16 + unlit.dot, 16 + unlit.line), 0xAA0000u);
  EXPECT_EQ(png.at(0, 0), 0x000000u);  // cells left at 0: black
}

TEST_F(PngDump, GraphicsModeWritesTheFramebufferAtShutdown) {
  const std::string file = at("plot.png");
  HeadlessMachine hm("a<png=" + file + ">");
  hm.machine.keyboard.bios_read();
  // The mode decides which source is written: in mode 0x12 it is the framebuffer, with its own
  // size, and not the text screen.
  hm.machine.screen.video_mode = 0x12;
  hm.machine.framebuffer.resize(640, 480);
  hm.machine.framebuffer.set_pixel(10, 20, 6);
  hm.machine.framebuffer.set_pixel(639, 479, 14);
  // Pixels hold colour numbers that go through the palette when the image is made, so pixel (300,
  // 0) must come out white and not blue.
  hm.machine.framebuffer.set_palette_entry(1, 0x3F);  // colour 1 now shows white
  hm.machine.framebuffer.set_pixel(300, 0, 1);
  // A solid white block over the top left corner; pixel (0, 0) is expected to be black, so any
  // trace of the text screen would show.
  put_cell(hm.machine.screen, 0, 0, 0xDB, 0x0F);  // the text screen behind must not show
  hm.frontend->shutdown();

  const decoded_png png = read_png(file);
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 480);
  struct row {
    int x, y;
    std::uint32_t rgb;
  };
  for (const row& r : std::vector<row>{{10, 20, 0xAA5500}, {639, 479, 0xFFFF55}, {300, 0, 0xFFFFFF},
                                       {0, 0, 0x000000}, {11, 20, 0x000000}})
    EXPECT_EQ(png.at(r.x, r.y), r.rgb) << r.x << "," << r.y;
}

TEST_F(PngDump, AFileThatCannotBeCreatedIsReportedAndTheScriptGoesOn) {
  // Put together by hand instead of through HeadlessMachine, so that the test holds the error
  // stream itself. The exit handler throws, which keeps an unexpected end of the script from
  // ending the test program.
  Machine machine;
  machine.exit_handler = [](int code) { throw test_support::program_ended{code}; };
  std::ostringstream dump, errors;
  // The directory "missing" is never made, so creating the file fails.
  const std::string file = at("missing/x.png");
  HeadlessFrontend frontend(machine, parse_key_script("a<png=" + file + "><screen>b"), dump, errors);
  machine.attach(&frontend);
  machine.keyboard.bios_read();
  EXPECT_EQ(machine.keyboard.bios_read() & 0xFF, 'b');
  EXPECT_EQ(errors.str(), "ondaria: <png=" + file + ">: cannot create the file (No such file or directory)\n");
  EXPECT_FALSE(dump.str().empty());  // the <screen> after it was still written
}

TEST_F(PngDump, WriterRefusesAnEmptyImageWithoutTouchingTheFile) {
  // With a width of 0 there are no pixels to store, and the refusal has to come before the file is
  // created.
  const png_status status = write_png(at("empty.png"), rgb_image(0, 400));
  EXPECT_EQ(status.outcome, png_outcome::write_failed);
  EXPECT_FALSE(std::filesystem::exists(at("empty.png")));
}

TEST_F(PngDump, WriterReplacesAnExistingFile) {
  // The old contents are no PNG, so a successful decode shows that they were really replaced.
  put("old.png", std::string(100000, 'x'));
  rgb_image image(3, 2);
  // Sets the last pixel of the image; the others keep their initial black, which is checked at (0,
  // 0).
  image.set(2, 1, 0x123456);
  ASSERT_TRUE(write_png(at("old.png"), image).ok());
  const decoded_png png = read_png(at("old.png"));
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, 3);
  EXPECT_EQ(png.height, 2);
  EXPECT_EQ(png.at(2, 1), 0x123456u);
  EXPECT_EQ(png.at(0, 0), 0u);
}

// Every pixel reads back as written, whether the image fits a palette (256 colours, the
// limit) or not (257 go out as RGB).
TEST_F(PngDump, WriterKeepsEveryPixelWithAndWithoutAPalette) {
  // The counts lie on both sides of the palette limit, with 256 as the last that fits and 257 as
  // the first that does not.
  for (const int colours : {1, 16, 256, 257, 800 * 3}) {
    SCOPED_TRACE(colours);
    rgb_image image(800, 600);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        // Neither 256 nor 257 shares a factor with 7, so a single row of 800 pixels already runs
        // through all the remainders.
        const auto c = static_cast<std::uint32_t>((x * 7 + y * 13) % colours);
        // Remainder 1 becomes 0x010305, with three different channel values, so swapped channels
        // would be noticed. The second term takes effect from remainder 256 on.
        image.set(x, y, c * 0x010305u + (c >> 8) * 0x400000u);
      }
    ASSERT_TRUE(write_png(at("many.png"), image).ok());
    const decoded_png png = read_png(at("many.png"));
    ASSERT_TRUE(png.ok);
    ASSERT_EQ(png.width, 800);
    ASSERT_EQ(png.height, 600);
    // Both buffers are packed RGB in the same order, so one comparison covers the whole image.
    EXPECT_EQ(png.rgb, image.pixels);
  }
}

TEST(PngWriter, AFullDiskIsAWriteFailure) {
  // This device opens normally but fails writes as if the disk were full, which separates a write
  // failure from a file that cannot be created. Systems without it skip the test.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const png_status status = write_png("/dev/full", rgb_image(640, 400));
  EXPECT_EQ(status.outcome, png_outcome::write_failed);
  EXPECT_NE(describe(status).find("cannot write the image"), std::string::npos) << describe(status);
}

}  // namespace
}  // namespace platform
