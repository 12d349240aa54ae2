#include "graphics/hard_copy/hard_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/graphics_mode.h"
#include "graphics/kernel/plot_message.h"
#include "support/headless_machine.h"
#include "tests/platform/dos_test_directory.h"

namespace graphics {
namespace {

using namespace std::string_literals;

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out += static_cast<char>(v);
  return out;
}

// A width x height screen with the given pixels set.
struct tiny_screen {
  tiny_screen(int width, int height, std::initializer_list<std::pair<std::pair<int, int>, int>> pixels) {
    fb.resize(width, height);
    for (const auto& [where, colour] : pixels) fb.set_pixel(where.first, where.second, static_cast<std::uint8_t>(colour));
    extent = {width, height};
  }
  common::Framebuffer fb;
  screen_extent extent;
};

TEST(HardCopyBands, EveryPrinterAndCardHasItsHeaderAndRowRepeat) {
  const std::string ninety = bytes({0x1B, 0x4A, 0x17, 0x1B, 0x24, 0x14, 0x00, 0x1B, 0x2A, 0x06, 0x80, 0x02});
  const std::string eighty = bytes({0x1B, 0x4A, 0x17, 0x1B, 0x24, 0x01, 0x00, 0x1B, 0x2A, 0x04, 0x80, 0x02});
  const std::string first = bytes({0x1B, 0x4A, 0x16, 0x1B, 0x24, 0x23, 0x00, 0x1B, 0x2A, 0x01, 0x20, 0x03});
  const std::string second = bytes({0x1B, 0x4A, 0x01, 0x1B, 0x24, 0x23, 0x00, 0x1B, 0x2A, 0x01, 0x20, 0x03});
  const std::string herc8 = bytes({0x1B, 0x4A, 0x17, 0x1B, 0x24, 0x01, 0x00, 0x1B, 0x2A, 0x06, 0xD0, 0x02});
  const std::string ninety24 = bytes({0x1B, 0x4A, 0x17, 0x1B, 0x24, 0x14, 0x00, 0x1B, 0x2A, 0x26, 0x80, 0x02});
  const std::string svga24 = bytes({0x1B, 0x4A, 0x17, 0x1B, 0x24, 0x23, 0x00, 0x1B, 0x2A, 0x21, 0x20, 0x03});
  const std::string herc24 = bytes({0x1B, 0x4A, 0x17, 0x1B, 0x24, 0x01, 0x00, 0x1B, 0x2A, 0x26, 0xD0, 0x02});
  struct row {
    int pins, card, repeat;
    std::string header, second_header;
  };
  const row rows[] = {
      {8, 1, 2, ninety, ""},     {8, 2, 2, ninety, ""},      {8, 3, 1, ninety, ""},
      {8, 6, 1, ninety, ""},     {8, 4, 1, eighty, ""},      {8, 5, 1, first, second},
      {8, 7, 1, herc8, ""},      {24, 1, 6, ninety24, ""},   {24, 2, 6, ninety24, ""},
      {24, 3, 3, ninety24, ""},  {24, 6, 3, ninety24, ""},   {24, 4, 2, ninety24, ""},
      {24, 5, 2, svga24, ""},    {24, 7, 3, herc24, ""},
  };
  for (const row& r : rows) {
    const band_layout layout = band_layout_for(r.pins, r.card);
    SCOPED_TRACE(std::to_string(r.pins) + " pins, card " + std::to_string(r.card));
    EXPECT_EQ(layout.pins, r.pins);
    EXPECT_EQ(layout.row_repeat, r.repeat);
    EXPECT_EQ(std::string(layout.header), r.header);
    EXPECT_EQ(std::string(layout.second_header), r.second_header);
  }
}

TEST(HardCopyBands, OnlyThePaperAndTheGapColoursPrintNoInk) {
  for (int colour = 0; colour < 16; ++colour) {
    const bool blank = colour == 0 || (colour >= 10 && colour <= 13);
    EXPECT_EQ(prints_ink(static_cast<std::uint8_t>(colour)), !blank) << colour;
  }
}

TEST(HardCopyBands, TinyScreensGiveTheirColumnsByteForByte) {
  struct row {
    const char* what;
    band_layout layout;
    tiny_screen screen;
    std::string expected;
  };
  const row rows[] = {
      // Rows 0..7 then 8..15; the top pin is bit 7 and rows past the screen print blank.
      {"8 pins, one pin a row",
       {8, 1, "H", {}},
       {2, 10, {{{0, 0}, 1}, {{0, 7}, 15}, {{1, 3}, 9}, {{1, 8}, 14}, {{0, 9}, 2}}},
       "H" + bytes({0x81, 0x10}) + "H" + bytes({0x40, 0x80})},
      // Each row on two pins: four rows a band.
      {"8 pins, two pins a row",
       {8, 2, "H", {}},
       {1, 5, {{{0, 0}, 1}, {{0, 3}, 1}, {{0, 4}, 7}}},
       "H" + bytes({0xC3}) + "H" + bytes({0xC0})},
      // Three bytes a column, top eight pins first; three pins a row gives eight rows a band.
      {"24 pins, three pins a row",
       {24, 3, "H", {}},
       {2, 9, {{{0, 0}, 1}, {{0, 3}, 1}, {{0, 7}, 1}, {{1, 2}, 5}, {{1, 8}, 3}}},
       "H" + bytes({0xE0, 0x70, 0x07, 0x03, 0x80, 0x00}) + "H" + bytes({0x00, 0x00, 0x00, 0xE0, 0x00, 0x00})},
      // The gap colours and colour 0 leave only the headers.
      {"gap colours only",
       {8, 1, "H", {}},
       {2, 3, {{{0, 0}, 10}, {{1, 1}, 11}, {{0, 2}, 12}, {{1, 2}, 13}}},
       "H" + bytes({0x00, 0x00})},
      // Two passes: even rows 0, 2, .., 14 then odd rows 1, 3, .., 15 of the first band.
      {"two passes",
       {8, 1, "A", "B"},
       {1, 18, {{{0, 0}, 1}, {{0, 1}, 1}, {{0, 14}, 1}, {{0, 15}, 4}, {{0, 16}, 1}, {{0, 17}, 1}}},
       "A" + bytes({0x81}) + "B" + bytes({0x81}) + "A" + bytes({0x80}) + "B" + bytes({0x80})},
  };
  for (const row& r : rows) {
    EXPECT_EQ(band_bytes(r.screen.fb, r.screen.extent, r.layout), r.expected) << r.what;
  }
}

TEST(HardCopyBands, TheSendStopsAtTheFirstRefusal) {
  tiny_screen screen(1, 40, {});
  int passes = 0;
  EXPECT_FALSE(encode_bands(screen.fb, screen.extent, {8, 1, "H", {}}, [&passes](std::string_view) {
    return ++passes < 2;
  }));
  EXPECT_EQ(passes, 2);
}

// The full-size layouts: pass count and length, where the last rows land.
TEST(HardCopyBands, TheSvgaScreenOnEightPinsIsThirtyEightBandsOfTwoPasses) {
  tiny_screen screen(800, 600, {{{5, 599}, 1}, {{6, 592}, 1}, {{7, 1}, 1}});
  const band_layout layout = band_layout_for(8, 5);
  std::vector<std::string> passes;
  ASSERT_TRUE(encode_bands(screen.fb, screen.extent, layout, [&passes](std::string_view pass) {
    passes.emplace_back(pass);
    return true;
  }));
  ASSERT_EQ(passes.size(), 76u);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    ASSERT_EQ(passes[i].size(), 12u + 800u) << i;
    EXPECT_EQ(passes[i].substr(0, 12), std::string(i % 2 == 0 ? layout.header : layout.second_header)) << i;
  }
  EXPECT_EQ(passes[1][12 + 7], '\x80');                // row 1: odd pass, top pin
  EXPECT_EQ(passes[74][12 + 6], '\x80');               // row 592: last band, even pass, top pin
  EXPECT_EQ(passes[75][12 + 5], '\x10');               // row 599: odd pass, pin 3; pins 4..7 blank
}

TEST(HardCopyBands, TheCga640x200OnTwentyFourPinsIsFiftyBandsOfFourRows) {
  tiny_screen screen(640, 200, {{{0, 199}, 1}, {{639, 4}, 2}});
  const std::string all = band_bytes(screen.fb, screen.extent, band_layout_for(24, 2));
  constexpr std::size_t band = 12 + 640 * 3;
  ASSERT_EQ(all.size(), 50 * band);
  // Row 199 is the last row of band 49: pins 18..23, the low six bits of the third byte.
  EXPECT_EQ(all.substr(49 * band + 12, 3), bytes({0x00, 0x00, 0x3F}));
  // Row 4 opens band 1: pins 0..5 of the last column.
  EXPECT_EQ(all.substr(band + 12 + 639 * 3, 3), bytes({0xFC, 0x00, 0x00}));
}

// Print Screen during a plot's key wait, with the printer a file of the test directory.
class HardCopy : public platform::DosTestDirectory {
 protected:
  void SetUp() override {
    DosTestDirectory::SetUp();
    here.emplace(root_);
    printer_setting.emplace("ONDARIA_PRN", at("printer.out").c_str());
  }
  void TearDown() override {
    printer_setting.reset();
    here.reset();
    DosTestDirectory::TearDown();
  }

  // Opens the card, draws a few pixels and waits for a key as a plot does.
  std::uint8_t plot_and_wait(std::string_view keys, int card = 3) {
    hm.type(keys);
    kernel.open_graphics(card);
    kernel.put_pixel(3, 2, 15);
    kernel.put_pixel(4, 2, 10);  // a gap: no ink
    return wait_key_with_hard_copy(tk, {settings, grabs, state});
  }
  std::string expected_print(int card) const {
    return band_bytes(hm.machine.framebuffer, plot_extent(card), band_layout_for(settings.printer_pins, card)) +
           "\r\n";
  }
  unsigned tones() const { return hm.frontend->tones_sounded(); }

  std::optional<platform::working_directory> here;
  std::optional<platform::environment_setting> printer_setting;
  test_support::HeadlessMachine hm;
  graphics_state state;
  Kernel kernel{hm.machine, state};
  ui::Toolkit tk{hm.machine};
  graphics_settings settings;
  grab_files grabs;
};

TEST_F(HardCopy, EachPrintScreenPrintsTheScreenAndTheWaitGoesOnToTheKey) {
  for (const int pins : {8, 24}) {
    settings.printer_pins = pins;
    std::filesystem::remove(at("printer.out"));
    EXPECT_EQ(plot_and_wait("<PrtSc><PrtSc>q"), 'q');
    EXPECT_FALSE(tk.extended_key);
    // Compared as a whole, not printed: a page of bands is long.
    EXPECT_TRUE(contents_of("printer.out") == expected_print(3) + expected_print(3)) << pins;
  }
  EXPECT_EQ(tones(), 0u);
}

TEST_F(HardCopy, AnExtendedKeyEndsTheWaitAsItsScanCode) {
  EXPECT_EQ(plot_and_wait("<PrtSc><F2>"), 0x3C);
  EXPECT_TRUE(tk.extended_key);
  EXPECT_TRUE(contents_of("printer.out") == expected_print(3));
}

TEST_F(HardCopy, APrintScreenFromBeforeTheWaitIsForgotten) {
  hm.machine.keyboard.request_print_screen();
  EXPECT_EQ(plot_and_wait("x"), 'x');
  EXPECT_FALSE(std::filesystem::exists(at("printer.out")));
}

TEST_F(HardCopy, NoCopyIsMadeOfTheTextScreen) {
  make_hard_copy(tk, {settings, grabs, state});
  EXPECT_FALSE(std::filesystem::exists(at("printer.out")));
  EXPECT_EQ(tones(), 0u);
}

TEST_F(HardCopy, APrinterNotReadyOrFailingBeepsAndThePlotWaitsOn) {
  for (const std::string& device : {at("no/such/dir/prn"), "/dev/full"s, "|exit 1"s}) {
    const platform::environment_setting broken("ONDARIA_PRN", device.c_str());
    EXPECT_EQ(plot_and_wait("<PrtSc>k"), 'k') << device;
    EXPECT_EQ(tones(), 1u) << device;  // each wait has a fresh front-end
  }
}

TEST_F(HardCopy, WithGrabOnTheScreenGoesToGrabFilesInstead) {
  grabs.enabled = true;
  EXPECT_EQ(plot_and_wait("<PrtSc><PrtSc>z", 4), 'z');
  EXPECT_FALSE(std::filesystem::exists(at("printer.out")));
  EXPECT_EQ(entries(), (std::vector<std::string>{"GRAB0.BIF", "GRAB0.PNG", "GRAB0.RAW", "GRAB1.BIF",
                                                 "GRAB1.PNG", "GRAB1.RAW"}));
  EXPECT_EQ(std::filesystem::file_size(at("GRAB1.RAW")), 640u * 480u);
  EXPECT_EQ(grabs.grab_number, 2);
  EXPECT_EQ(tones(), 6u);  // three rising tones a grab
}

TEST_F(HardCopy, TheHerculesCopyStopsAtThePlotRows) {
  settings.printer_pins = 8;
  plot_and_wait("<PrtSc>q", 7);
  // 340 rows in bands of eight: 43 bands of 720 columns.
  EXPECT_EQ(contents_of("printer.out").size(), 43u * (12 + 720) + 2);
}

std::vector<std::uint8_t> pixels_of(const common::Framebuffer& fb) {
  return {fb.pixels(), fb.pixels() + static_cast<std::size_t>(fb.width()) * static_cast<std::size_t>(fb.height())};
}

// A system plot's message (the cursor read-out) stays off the paper and is back on the screen
// after the copy; a sequence plot's copy takes the screen as it is.
TEST_F(HardCopy, ASystemPlotsMessageIsLeftOffTheCopyAndDrawnAgain) {
  for (const plot_mode mode : {plot_mode::systems, plot_mode::sequences}) {
    std::filesystem::remove(at("printer.out"));
    kernel.open_graphics(3);
    kernel.put_pixel(3, 2, 15);
    show_plot_message(kernel, 200, "f = 0.25");
    const common::Framebuffer& screen = hm.machine.framebuffer;
    const std::vector<std::uint8_t> shown = pixels_of(screen);
    // What the paper must show: for a system plot the band from (640 - 240, 0) to
    // (640 - 40, 15) blank, the rest as shown.
    common::Framebuffer paper;
    paper.resize(screen.width(), screen.height());
    bool message_inked = false;
    for (int y = 0; y < screen.height(); ++y)
      for (int x = 0; x < screen.width(); ++x) {
        const bool in_band = x >= 400 && x <= 600 && y <= 15;
        message_inked |= in_band && screen.pixel(x, y) != 0;
        paper.set_pixel(x, y, in_band && mode == plot_mode::systems ? 0 : screen.pixel(x, y));
      }
    ASSERT_TRUE(message_inked);
    make_hard_copy(tk, {settings, grabs, state, mode});
    const std::string expected = band_bytes(paper, plot_extent(3), band_layout_for(settings.printer_pins, 3)) + "\r\n";
    EXPECT_TRUE(contents_of("printer.out") == expected) << static_cast<int>(mode);
    EXPECT_TRUE(pixels_of(screen) == shown) << static_cast<int>(mode);
  }
}

}  // namespace
}  // namespace graphics
