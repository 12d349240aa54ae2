/*
 * Checks what a screen grab writes: a text header, a raw image with one byte a pixel, and a PNG,
 * all three named by a running number. The first two tests work in memory. The GrabDirectory tests
 * make root_ the working directory, because the grab functions take no path. init_grab_number
 * finds the starting number, and write_grab moves the caller's number on once a header exists,
 * even if the image then fails.
 */
#include "graphics/hard_copy/grab.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/headless_machine.h"
#include "tests/platform/dos_test_directory.h"

namespace graphics {
namespace {

TEST(GrabFiles, TheHeaderNamesTheRawFileAndTheSize) {
  EXPECT_EQ(grab_header(13, {640, 350}),
            "BIF\r\nfilename grab13.raw\r\nwidth    640\r\nheight   350\r\nplanes   1\r\n");
}

TEST(GrabFiles, ThePaperAndTheGapColoursAreWhiteEverythingElseInk) {
  common::Framebuffer fb;
  fb.resize(16, 2);
  // Row 1 runs through colours 0 to 15, one a column; row 0 keeps colour 0.
  for (int colour = 0; colour < 16; ++colour) fb.set_pixel(colour, 1, static_cast<std::uint8_t>(colour));
  const std::vector<std::uint8_t> image = grab_image(fb, {16, 2});
  ASSERT_EQ(image.size(), 32u);
  std::vector<std::uint8_t> expected(16, 255);  // row 0: all colour 0
  for (int colour = 0; colour < 16; ++colour) {
    expected.push_back(colour == 0 || (colour >= 10 && colour <= 13) ? 255 : 0);
  }
  EXPECT_EQ(image, expected);
}

class GrabDirectory : public platform::DosTestDirectory {
 protected:
  void SetUp() override {
    DosTestDirectory::SetUp();
    here.emplace(root_);
    screen.resize(8, 3);
    screen.set_pixel(1, 0, 15);
    screen.set_pixel(2, 0, 12);  // a gap
    screen.set_pixel(7, 2, 1);
  }
  void TearDown() override {
    // Undone in reverse order of SetUp, so the working directory is given back before the base
    // fixture tears down.
    here.reset();
    DosTestDirectory::TearDown();
  }

  std::optional<platform::working_directory> here;
  common::Framebuffer screen;
  const screen_extent extent{8, 3};
};

TEST_F(GrabDirectory, TheNextNumberFollowsTheHighestHeaderPresent) {
  struct row {
    std::vector<const char*> files;
    int expected;
  };
  const row rows[] = {
      {{}, 0},
      {{"GRAB3.BIF", "GRAB12.BIF"}, 13},
      {{"GRAB3.BIF", "GRAB12A.BIF", "GRAB40.RAW"}, 4},  // letters after the prefix; not a header
      {{"grab5.bif"}, 6},                               // found whatever its case
      {{"GRAB.BIF", "GRABX.BIF"}, 0},
      {{"GRAB007.BIF"}, 8},
      {{"GRAB9999.BIF"}, grab_number_limit},
  };
  for (const row& r : rows) {
    // Leftovers would raise the next result: GRAB12.BIF from the second row would make the third
    // give 13 instead of 4.
    for (const auto& entry : std::filesystem::directory_iterator(root_)) std::filesystem::remove(entry.path());
    for (const char* name : r.files) put(name, "x");
    EXPECT_EQ(init_grab_number(), r.expected) << (r.files.empty() ? "none" : r.files.back());
  }
}

TEST_F(GrabDirectory, AGrabWritesHeaderRawImageAndPictureAndMovesTheNumberOn) {
  put("GRAB3.BIF", "x");
  int number = init_grab_number();
  ASSERT_EQ(write_grab(screen, extent, number), grab_outcome::written);
  EXPECT_EQ(number, 5);
  EXPECT_EQ(contents_of("GRAB4.BIF"), grab_header(4, extent));
  const std::string raw = contents_of("GRAB4.RAW");
  const std::string paper(1, '\xFF');
  // Built by count, since a plain "\0" literal would convert to an empty string.
  const std::string ink(1, '\0');
  EXPECT_EQ(raw, paper + ink + paper + paper + paper + paper + paper + paper +  // the gap is paper
                     std::string(8, '\xFF') + std::string(7, '\xFF') + ink);
  // The PNG's IHDR holds the size, big-endian.
  const std::string png = contents_of("GRAB4.PNG");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
  // The explicit length 12 keeps the zero bytes of the literal; they encode width 8 and height 3.
  EXPECT_EQ(png.substr(12, 12), std::string("IHDR\0\0\0\x08\0\0\0\x03", 12));
}

TEST_F(GrabDirectory, FailuresKeepWhatWasWrittenAndNeverReuseANumber) {
  // A directory of the same name blocks the file, and with no header written number 0 stays
  // unused.
  make_directory("GRAB0.BIF");  // the header cannot be created
  int number = 0;
  EXPECT_EQ(write_grab(screen, extent, number), grab_outcome::header_failed);
  EXPECT_EQ(number, 0);

  number = 1;
  make_directory("GRAB1.RAW");  // the header is written, the image cannot be created
  EXPECT_EQ(write_grab(screen, extent, number), grab_outcome::image_failed);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(contents_of("GRAB1.BIF"), grab_header(1, extent));

  number = grab_number_limit;
  EXPECT_EQ(write_grab(screen, extent, number), grab_outcome::numbers_used_up);
  EXPECT_EQ(number, grab_number_limit);
  // The two directories are listed too; the grab at the limit added nothing.
  EXPECT_EQ(entries(), (std::vector<std::string>{"GRAB0.BIF", "GRAB1.BIF", "GRAB1.RAW"}));
}

TEST_F(GrabDirectory, AGrabSoundsThreeTonesAFailedOneTheErrorBeep) {
  test_support::HeadlessMachine hm;
  ui::Toolkit tk{hm.machine};
  hm.machine.framebuffer.resize(8, 3);
  grab_files grabs{true, 0};
  grab_screen(tk, extent, grabs);
  EXPECT_EQ(hm.frontend->tones_sounded(), 3u);
  // 8 x 3 pixels at one byte each.
  EXPECT_EQ(std::filesystem::file_size(at("GRAB0.RAW")), 24u);

  make_directory("GRAB1.BIF");
  grab_screen(tk, extent, grabs);
  // The count is cumulative: three tones from the first grab and one beep from the failed one.
  EXPECT_EQ(hm.frontend->tones_sounded(), 4u);
  EXPECT_EQ(grabs.grab_number, 1);
}

}  // namespace
}  // namespace graphics
