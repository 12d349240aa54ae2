#include "platform/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// libpng's simplified interface reports errors through the png_image, not by longjmp, so
// no C++ object is skipped over when it fails.
bool encode(std::FILE* file, const rgb_image& image) {
  png_image header;
  std::memset(&header, 0, sizeof header);
  header.version = PNG_IMAGE_VERSION;
  header.width = static_cast<png_uint_32>(image.width);
  header.height = static_cast<png_uint_32>(image.height);
  header.format = PNG_FORMAT_RGB;
  const int written = png_image_write_to_stdio(&header, file, 0, image.pixels.data(), 0, nullptr);
  png_image_free(&header);
  return written != 0;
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
