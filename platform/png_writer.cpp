#include "platform/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

// The screens have a few colours: an image of at most 256 is written with a palette (a
// third of the bytes to compress) and zlib's fastest level, which together take a fraction
// of the time of full RGB at the default level. Others go out as RGB.
constexpr std::size_t palette_limit = 256;
constexpr int fast_compression = 1;

struct indexed_image {
  std::vector<png_color> palette;
  std::vector<png_byte> indices;  // one a pixel, row-major
};

// False when the image has more colours than a palette holds.
bool index_colours(const rgb_image& image, indexed_image& out) {
  std::unordered_map<std::uint32_t, png_byte> index_of;
  out.indices.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  std::uint32_t last_rgb = 0;
  png_byte last_index = 0;
  bool have_last = false;
  for (std::size_t i = 0; i < out.indices.size(); ++i) {
    const std::uint8_t* p = &image.pixels[3 * i];
    const std::uint32_t rgb = std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    if (!have_last || rgb != last_rgb) {
      auto found = index_of.find(rgb);
      if (found == index_of.end()) {
        if (out.palette.size() == palette_limit) return false;
        found = index_of.emplace(rgb, static_cast<png_byte>(out.palette.size())).first;
        out.palette.push_back({p[0], p[1], p[2]});
      }
      last_rgb = rgb;
      last_index = found->second;
      have_last = true;
    }
    out.indices[i] = last_index;
  }
  return true;
}

// libpng reports errors by longjmp: no C++ object with a destructor lives in this frame, so
// none is skipped over; the rows are prepared by the caller.
bool encode_rows(std::FILE* file, const rgb_image& image, const indexed_image* indexed, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, fast_compression);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               indexed != nullptr ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (indexed != nullptr) {
    png_set_PLTE(png, info, indexed->palette.data(), static_cast<int>(indexed->palette.size()));
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);  // filters do not help indices
  }
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool encode(std::FILE* file, const rgb_image& image) {
  indexed_image indexed;
  const bool has_palette = index_colours(image, indexed);
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  const std::size_t stride = static_cast<std::size_t>(image.width) * (has_palette ? 1 : 3);
  // libpng takes rows as non-const pointers but only reads them.
  png_bytep first = has_palette ? indexed.indices.data() : const_cast<png_bytep>(image.pixels.data());
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = first + y * stride;
  return encode_rows(file, image, has_palette ? &indexed : nullptr, rows.data());
}

}  // namespace

png_status write_png(const std::string& path, const rgb_image& image) {
  const bool has_pixels = image.width > 0 && image.height > 0 &&
                          image.pixels.size() == static_cast<std::size_t>(image.width) *
                                                     static_cast<std::size_t>(image.height) * 3;
  if (!has_pixels) return {png_outcome::write_failed, 0};
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return {png_outcome::cannot_create, errno};
  errno = 0;
  bool good = encode(file, image);
  good = std::fflush(file) == 0 && good;
  good = std::ferror(file) == 0 && good;
  const int flush_error = errno;
  good = std::fclose(file) == 0 && good;
  if (!good) return {png_outcome::write_failed, flush_error != 0 ? flush_error : errno};
  return {};
}

std::string describe(const png_status& status) {
  std::string text;
  switch (status.outcome) {
    case png_outcome::written: return "written";
    case png_outcome::cannot_create: text = "cannot create the file"; break;
    case png_outcome::write_failed: text = "cannot write the image"; break;
  }
  if (status.os_error != 0) text += std::string(" (") + std::strerror(status.os_error) + ")";
  return text;
}

}  // namespace platform
