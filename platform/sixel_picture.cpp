#include "platform/sixel_picture.h"

#include <sixel.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>

#include "platform/picture_fit.h"

namespace platform {
namespace {

// The PC's text cell, for terminals that do not tell their size in pixels.
constexpr pixel_size default_cell = {8, 16};
// Larger than any screen; keeps a terminal that reports a wrong size in pixels from
// making the picture gigabytes large.
constexpr int max_picture_side = 8192;
// A sixel is a column of six pixels; the image is drawn in bands of that height.
constexpr int sixel_band_rows = 6;

void scale_up(const common::Framebuffer& framebuffer, int factor, scaled_picture& picture) {
  const std::uint8_t* source = framebuffer.pixels();
  const auto width = static_cast<std::size_t>(framebuffer.width());
  const auto out_width = static_cast<std::size_t>(picture.size.width);
  for (int y = 0; y < framebuffer.height(); ++y) {
    const std::uint8_t* row = source + static_cast<std::size_t>(y) * width;
    auto out = picture.indices.begin() +
               static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * factor * out_width);
    for (std::size_t x = 0; x < width; ++x) out = std::fill_n(out, factor, row[x]);
    // The factor - 1 rows under this one repeat it.
    const auto band_start = out - static_cast<std::ptrdiff_t>(out_width);
    for (int copy = 1; copy < factor; ++copy)
      out = std::copy(band_start, band_start + static_cast<std::ptrdiff_t>(out_width), out);
  }
}

// Pre: picture.size is no larger than the framebuffer on either side. Every target pixel
// takes the most frequent ink of the source pixels it covers (the lowest index of equally
// frequent ones, so that the choice does not flicker), 0 when they have none.
void reduce(const common::Framebuffer& framebuffer, scaled_picture& picture) {
  using ink_counts = std::array<std::uint32_t, common::Framebuffer::palette_size>;
  const int width = framebuffer.width();
  const int height = framebuffer.height();
  const auto out_width = static_cast<std::size_t>(picture.size.width);
  const int out_height = picture.size.height;
  std::vector<std::size_t> target_column(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x)
    target_column[static_cast<std::size_t>(x)] =
        static_cast<std::size_t>(std::int64_t{x} * picture.size.width / width);
  // The counts of one target row (its source rows are consecutive), cleared as they are used.
  std::vector<ink_counts> ink(out_width, ink_counts{});
  std::vector<std::uint8_t> inked(out_width, 0);
  const std::uint8_t* source = framebuffer.pixels();
  auto out = picture.indices.begin();
  int y = 0;
  for (int out_y = 0; out_y < out_height; ++out_y) {
    for (; y < height && std::int64_t{y} * out_height / height == out_y; ++y) {
      const std::uint8_t* row = source + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
      for (std::size_t x = 0; x < target_column.size(); ++x) {
        if (row[x] == 0) continue;
        const std::size_t column = target_column[x];
        ++ink[column][row[x]];
        inked[column] = 1;
      }
    }
    for (std::size_t column = 0; column < out_width; ++column, ++out) {
      if (inked[column] == 0) {
        *out = 0;
        continue;
      }
      ink_counts& counts = ink[column];
      *out = static_cast<std::uint8_t>(std::max_element(counts.begin() + 1, counts.end()) -
                                       counts.begin());
      counts = {};
      inked[column] = 0;
    }
  }
}

struct dither_release {
  void operator()(sixel_dither_t* dither) const { sixel_dither_unref(dither); }
};
struct output_release {
  void operator()(sixel_output_t* output) const { sixel_output_unref(output); }
};

struct encoded_text {
  std::string data;
  bool failed = false;
};

// libsixel's output callback; no exception may cross its C frames.
int append_encoded(char* data, int size, void* priv) {
  auto& text = *static_cast<encoded_text*>(priv);
  try {
    text.data.append(data, static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    text.failed = true;
    return -1;
  }
  return size;
}

// Pre: the picture does not fit the room.
pixel_size reduced_size(int width, int height, pixel_size room) {
  const fitted_size fitted = fit_picture(width, height, room.width, room.height);
  return {static_cast<int>(fitted.width), static_cast<int>(fitted.height)};
}

}  // namespace

scaled_picture scale_to_room(const common::Framebuffer& framebuffer, pixel_size room) {
  scaled_picture picture;
  const int width = framebuffer.width();
  const int height = framebuffer.height();
  if (width <= 0 || height <= 0 || room.width <= 0 || room.height <= 0) return picture;
  room = {std::min(room.width, max_picture_side), std::min(room.height, max_picture_side)};
  const int factor = std::min(room.width / width, room.height / height);
  picture.size = factor >= 1 ? pixel_size{width * factor, height * factor}
                             : reduced_size(width, height, room);
  picture.indices.resize(static_cast<std::size_t>(picture.size.width) *
                         static_cast<std::size_t>(picture.size.height));
  if (factor >= 1)
    scale_up(framebuffer, factor, picture);
  else
    reduce(framebuffer, picture);
  return picture;
}

sixel_picture encode_sixel(const common::Framebuffer& framebuffer, pixel_size room) {
  scaled_picture scaled = scale_to_room(framebuffer, room);
  if (scaled.indices.empty()) return {};
  // libsixel (1.10) starts an image shorter than one band with a line feed, which would
  // show it six rows too low: such an image gets background rows up to a full band, where
  // the room has them.
  if (scaled.size.height < sixel_band_rows) {
    if (room.height < sixel_band_rows) return {};
    scaled.size.height = sixel_band_rows;
    scaled.indices.resize(static_cast<std::size_t>(scaled.size.width) * sixel_band_rows, 0);
  }

  std::array<unsigned char, 3 * common::Framebuffer::palette_size> palette{};
  for (int index = 0; index < common::Framebuffer::palette_size; ++index) {
    const std::uint32_t rgb = common::Framebuffer::ega_to_rgb(framebuffer.palette_entry(index));
    for (int channel = 0; channel < 3; ++channel)
      palette[static_cast<std::size_t>(3 * index + channel)] =
          static_cast<unsigned char>(rgb >> (16 - 8 * channel));
  }

  sixel_dither_t* raw_dither = nullptr;
  if (SIXEL_FAILED(sixel_dither_new(&raw_dither, common::Framebuffer::palette_size, nullptr))) return {};
  const std::unique_ptr<sixel_dither_t, dither_release> dither(raw_dither);
  sixel_dither_set_palette(dither.get(), palette.data());
  sixel_dither_set_pixelformat(dither.get(), SIXEL_PIXELFORMAT_PAL8);

  encoded_text text;
  sixel_output_t* raw_output = nullptr;
  if (SIXEL_FAILED(sixel_output_new(&raw_output, append_encoded, &text, nullptr))) return {};
  const std::unique_ptr<sixel_output_t, output_release> output(raw_output);

  const SIXELSTATUS status = sixel_encode(scaled.indices.data(), scaled.size.width,
                                          scaled.size.height, 8, dither.get(), output.get());
  if (SIXEL_FAILED(status) || text.failed) return {};
  return {scaled.size, std::move(text.data)};
}

pixel_size sixel_room(pixel_size terminal_pixels, int columns, int rows) {
  if (columns <= 0 || rows <= 1) return {};
  const bool told = terminal_pixels.width >= columns && terminal_pixels.height >= rows;
  const pixel_size cell = told ? pixel_size{terminal_pixels.width / columns,
                                            terminal_pixels.height / rows}
                               : default_cell;
  return {columns * cell.width, (rows - 1) * cell.height};
}

}  // namespace platform
