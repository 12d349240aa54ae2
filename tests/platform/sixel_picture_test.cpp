/*
 * Checks the sixel encoder by decoding its output and comparing the result, pixel by pixel, with
 * the framebuffer it came from. A drawn picture goes through encode_sixel and decode_sixel, and
 * colours are compared in percent, the form in which the decoder keeps them. Enlarged pictures
 * must match exactly, while reduced ones must keep their ink and their proportions. The size
 * arithmetic and the choice of a reduced pixel's colour are tested directly on scale_to_room, and
 * the space a terminal offers on sixel_room.
 */
#include "platform/sixel_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sixel_decoder.h"

namespace platform {
namespace {

using test_support::decode_sixel;
using test_support::rgb_in_percent;
using test_support::sixel_image;

// A plot-like picture: a frame, lines of several colours, one-pixel dots (in the corners
// too), and a palette entry other than the power-on one, so that the framebuffer's own
// palette has to be the one encoded.
void draw_known_picture(common::Framebuffer& picture, int width, int height) {
  picture.resize(width, height);
  picture.set_palette_entry(3, 0x26);
  for (int x = 0; x < width; ++x) {
    picture.set_pixel(x, 0, 15);
    picture.set_pixel(x, height - 1, 15);
    picture.set_pixel(x, height / 2, 14);
  }
  for (int y = 0; y < height; ++y) {
    picture.set_pixel(0, y, 15);
    picture.set_pixel(width - 1, y, 15);
    picture.set_pixel(width / 3, y, 2);
    // A diagonal from the top left to the bottom right corner. The max avoids a division by zero
    // for the one-row picture that the short-image test draws.
    picture.set_pixel(y * (width - 1) / std::max(1, height - 1), y, 4);
  }
  // The corner dots come after the frame and the diagonal, which would otherwise paint over them.
  picture.set_pixel(0, 0, 9);
  picture.set_pixel(width - 1, 0, 13);
  picture.set_pixel(width - 1, height - 1, 12);
  picture.set_pixel(width / 2 + 3, height / 4, 11);
  // The one dot drawn with entry 3, so it alone shows whether the changed palette entry was
  // encoded.
  picture.set_pixel(width / 2 + 5, height / 4 + 1, 3);
  picture.set_pixel(width / 5, height * 3 / 4, 1);
}

// Encodes the picture and returns it as decoded, after checking that the output is exactly one
// sequence and that the size the encoder reports is the size drawn. The checks are EXPECTs because
// gtest's ASSERTs cannot be used in a function that returns a value.
sixel_image encoded_and_decoded(const common::Framebuffer& picture, pixel_size room) {
  const sixel_picture encoded = encode_sixel(picture, room);
  sixel_image image = decode_sixel(encoded.data);
  EXPECT_TRUE(image.ok) << image.error;
  EXPECT_EQ(image.begin, 0u) << "nothing before the DCS";
  EXPECT_EQ(image.end, encoded.data.size()) << "nothing after the ST";
  EXPECT_EQ(image.width, encoded.size.width);
  EXPECT_EQ(image.height, encoded.size.height);
  return image;
}

// Every pixel of the image against the source pixel it shows; reports the first mismatch
// only, so that one fault does not print a thousand lines.
void expect_shows(const sixel_image& image, const common::Framebuffer& picture, int factor) {
  // The sizes must agree before the loops, since x / factor and y / factor would otherwise run
  // past the source picture.
  ASSERT_EQ(image.width, picture.width() * factor);
  ASSERT_EQ(image.height, picture.height() * factor);
  int wrong = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // With factor 3, image columns 0 to 2 all show source column 0. A channel of 170 is compared
      // as 67 percent.
      const std::uint32_t expected = rgb_in_percent(picture.rgb_at(x / factor, y / factor));
      if (image.at(x, y) == expected) continue;
      if (wrong++ == 0)
        ADD_FAILURE() << "pixel " << x << "," << y << " shows " << std::hex << image.at(x, y)
                      << " instead of " << expected;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(SixelPicture, RoundTripsExactlyAtOneToOne) {
  // Heights on both sides of a band's six rows: 6 fills one band exactly, 7 leaves a single row in
  // the second, and 40 ends with a band of four rows.
  const std::vector<pixel_size> sizes = {{64, 40}, {13, 7}, {640, 200}, {3, 6}};
  for (const pixel_size size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    common::Framebuffer picture;
    draw_known_picture(picture, size.width, size.height);
    expect_shows(encoded_and_decoded(picture, size), picture, 1);
  }
}

TEST(SixelPicture, ScalesUpByTheLargestWholeFactorThatFits) {
  struct room_case {
    pixel_size room;
    int factor;
  };
  // The tighter side decides. 127 x 79 is one pixel short of double on both sides and stays at 1;
  // 130 x 400 has height for 10 but width for only 2.
  const std::vector<room_case> cases = {
      {{64, 40}, 1}, {{127, 79}, 1}, {{128, 80}, 2}, {{200, 130}, 3}, {{130, 400}, 2},
  };
  common::Framebuffer picture;
  draw_known_picture(picture, 64, 40);
  for (const room_case& c : cases) {
    SCOPED_TRACE("room " + std::to_string(c.room.width) + " x " + std::to_string(c.room.height));
    expect_shows(encoded_and_decoded(picture, c.room), picture, c.factor);
  }
}

TEST(SixelPicture, ScalingDownKeepsEveryInkedPixelAndTheAspect) {
  const std::vector<pixel_size> rooms = {{320, 100}, {100, 320}, {639, 479}, {7, 6}};
  common::Framebuffer picture;
  draw_known_picture(picture, 640, 480);
  const std::uint32_t background = rgb_in_percent(common::Framebuffer::ega_to_rgb(picture.palette_entry(0)));
  for (const pixel_size room : rooms) {
    SCOPED_TRACE("room " + std::to_string(room.width) + " x " + std::to_string(room.height));
    const sixel_image image = encoded_and_decoded(picture, room);
    ASSERT_TRUE(image.width == room.width || image.height == room.height) << "fills one side";
    ASSERT_LE(image.width, room.width);
    ASSERT_LE(image.height, room.height);
    // Whole pixels cannot keep the ratio exactly, so an error of about one pixel on the shorter
    // side is allowed. A 7 x 6 image is off by 4/3 - 7/6 = 1/6, exactly the allowance, and the
    // 1e-9 absorbs floating-point error.
    EXPECT_NEAR(double(image.width) / image.height, 640.0 / 480.0,
                1.0 / std::min(image.width, image.height) + 1e-9);
    int lost = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixel(x, y) == 0) continue;
        // Finds the image pixel that covers this source pixel, rounding down: in an image 320
        // wide, source column 323 falls in column 161.
        const int tx = x * image.width / picture.width();
        const int ty = y * image.height / picture.height();
        // Several inks may share one image pixel, so another ink's colour is accepted here; only
        // background or a hole counts as lost.
        if (image.at(tx, ty) == background || image.at(tx, ty) == sixel_image::unpainted) ++lost;
      }
    EXPECT_EQ(lost, 0) << "inked source pixels shown as background";
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        ASSERT_NE(image.at(x, y), sixel_image::unpainted) << x << "," << y;
  }
  // A lone dot in a large room keeps its own colour, not only some ink.
  const sixel_image half = encoded_and_decoded(picture, {320, 240});
  // The dot at (323, 120) lands on (161, 60). Its neighbour at (325, 121) lands on column 162, so
  // it does not compete for the same pixel.
  EXPECT_EQ(half.at((640 / 2 + 3) / 2, (480 / 4) / 2), rgb_in_percent(picture.rgb_at(323, 120)));
}

// A short image comes out as a full band of six rows, the rows below it in the background.
TEST(SixelPicture, AnImageShorterThanABandIsFilledUpWithBackground) {
  // The default entry serves here because draw_known_picture changes only entry 3.
  const std::uint32_t background = rgb_in_percent(common::Framebuffer::default_palette[0]);
  for (int height = 1; height < 6; ++height) {
    SCOPED_TRACE("height " + std::to_string(height));
    common::Framebuffer picture;
    draw_known_picture(picture, 9, height);
    const sixel_image image = encoded_and_decoded(picture, {9, 6});
    ASSERT_EQ(image.width, 9);
    ASSERT_EQ(image.height, 6);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 9; ++x)
        EXPECT_EQ(image.at(x, y), y < height ? rgb_in_percent(picture.rgb_at(x, y)) : background)
            << x << "," << y;
    EXPECT_TRUE(encode_sixel(picture, {9, 5}).data.empty()) << "no room for a band";
  }
}

TEST(SixelPicture, SizesForTheRoom) {
  struct size_case {
    pixel_size picture, room, expected;
  };
  // 800 x 600 in 640 x 384 is held by the height: 384 / 600 = 0.64, which gives a width of 512.
  // 800 x 1 in 100 x 100 would be an eighth of a row high and is kept at one row. It is not filled
  // up to a band at this stage.
  const std::vector<size_case> cases = {
      {{640, 480}, {640, 480}, {640, 480}},
      {{640, 480}, {1300, 1000}, {1280, 960}},
      {{640, 480}, {1279, 2000}, {640, 480}},
      {{640, 200}, {640, 384}, {640, 200}},
      {{800, 600}, {640, 384}, {512, 384}},
      {{800, 600}, {400, 600}, {400, 300}},
      {{800, 1}, {100, 100}, {100, 1}},
      {{1, 800}, {100, 100}, {1, 100}},
      {{1000, 10}, {60000, 60000}, {8000, 80}},  // bounded, whatever the terminal reports
      {{0, 0}, {640, 480}, {0, 0}},
      {{640, 480}, {0, 384}, {0, 0}},
      {{640, 480}, {640, -1}, {0, 0}},
  };
  for (const size_case& c : cases) {
    common::Framebuffer picture;
    picture.resize(c.picture.width, c.picture.height);
    const scaled_picture scaled = scale_to_room(picture, c.room);
    EXPECT_EQ(scaled.size, c.expected) << c.picture.width << "x" << c.picture.height << " in "
                                       << c.room.width << "x" << c.room.height;
    EXPECT_EQ(scaled.indices.size(), std::size_t(c.expected.width) * std::size_t(c.expected.height));
  }
}

TEST(SixelPicture, AReducedPixelTakesItsMostFrequentInk) {
  struct ink_case {
    std::vector<std::uint8_t> row;  // one source row squeezed into one pixel
    std::uint8_t expected;
  };
  // Index 0 is background and does not compete, however frequent: one 15 wins over three zeros. In
  // the third row 9 and 5 occur once each, so 5 is taken although 9 comes first.
  const std::vector<ink_case> cases = {
      {{0, 5, 5, 9}, 5},
      {{9, 9, 9, 5}, 9},
      {{9, 5, 0, 0}, 5},  // equally frequent: the lowest index, whatever the order
      {{0, 0, 0, 0}, 0},
      {{0, 0, 0, 15}, 15},
  };
  for (const ink_case& c : cases) {
    common::Framebuffer picture;
    picture.resize(static_cast<int>(c.row.size()), 1);
    for (std::size_t x = 0; x < c.row.size(); ++x) picture.set_pixel(static_cast<int>(x), 0, c.row[x]);
    const scaled_picture scaled = scale_to_room(picture, {1, 1});
    ASSERT_EQ(scaled.indices.size(), 1u);
    EXPECT_EQ(scaled.indices[0], c.expected);
  }
}

TEST(SixelPicture, NothingToEncodeGivesNoImage) {
  common::Framebuffer empty;
  EXPECT_TRUE(encode_sixel(empty, {640, 480}).data.empty());
  common::Framebuffer picture;
  draw_known_picture(picture, 64, 40);
  EXPECT_TRUE(encode_sixel(picture, {0, 0}).data.empty());
}

TEST(SixelPicture, RoomIsTheTerminalLessItsBottomRow) {
  struct room_case {
    pixel_size terminal_pixels;
    int columns, rows;
    pixel_size expected;
  };
  // Cell sizes are whole pixels: 1285 / 80 = 16 and 610 / 25 = 24, so the room is 80 * 16 = 1280
  // by 24 * 24 = 576, with the bottom row left out. A single row leaves nothing.
  const std::vector<room_case> cases = {
      {{0, 0}, 80, 25, {640, 384}},         // not told: 8 x 16 cells
      {{1280, 600}, 80, 25, {1280, 576}},   // 16 x 24 cells
      {{1285, 610}, 80, 25, {1280, 576}},   // a border around the cells
      {{1280, 0}, 80, 25, {640, 384}},      // half told is not told
      {{40, 20}, 80, 25, {640, 384}},       // less than a pixel a cell: not believable
      {{0, 0}, 132, 50, {1056, 784}},
      {{0, 0}, 80, 1, {0, 0}},
      {{0, 0}, 0, 25, {0, 0}},
  };
  for (const room_case& c : cases)
    EXPECT_EQ(sixel_room(c.terminal_pixels, c.columns, c.rows), c.expected)
        << c.terminal_pixels.width << "x" << c.terminal_pixels.height << " on " << c.columns
        << "x" << c.rows;
}

}  // namespace
}  // namespace platform
