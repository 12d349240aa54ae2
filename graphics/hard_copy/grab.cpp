/*
 * Saves the graphics screen as a numbered set of three files: a text header, raw grey bytes and a
 * PNG. init_grab_number scans the current directory for the first number to use, and the caller
 * keeps that number and passes it back by reference. write_grab reduces the framebuffer once to a
 * paper-or-ink image, from which both the raw file and the PNG are made, so the two hold the same
 * pixels. The first failure ends the grab and leaves the earlier files on disk. grab_screen turns
 * the outcome into sound.
 */
#include "graphics/hard_copy/grab.h"

#include <algorithm>

#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/png_writer.h"
#include "platform/rgb_image.h"
#include "ui/screen_text.h"

namespace graphics {

namespace {

constexpr std::uint8_t paper = 255;
constexpr std::uint8_t ink = 0;

std::string grab_name(int grab_number, const char* extension) {
  return "GRAB" + std::to_string(grab_number) + extension;
}

// The number in "GRAB<digits>.BIF", or -1 for any other name.
int number_in(const std::string& name) {
  // The name needs at least four characters, which the "GRAB*.BIF" search ensures, since substr
  // throws past the end. In "GRAB12.BIF" the dot is at 6, so two characters from position 4 give
  // "12".
  const std::size_t dot = name.find('.');
  const std::string rest = name.substr(4, dot == std::string::npos ? std::string::npos : dot - 4);
  // At most four digits keeps stoi within int and the result at 9999 or below.
  if (rest.empty() || rest.size() > 4) return -1;
  if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
  return std::stoi(rest);
}

bool write_text_file(const std::string& name, std::string_view text) {
  platform::dos_file file;
  if (file.create(name) != platform::dos_ok) return false;
  if (file.write(text) != platform::dos_ok) return false;
  return file.close() == platform::dos_ok;
}

// Rows as one block each, as the screen is read; a failure leaves the rows written so far.
bool write_image_file(const std::string& name, const std::vector<std::uint8_t>& image, int width) {
  platform::dos_file file;
  if (file.create(name) != platform::dos_ok) return false;
  const std::size_t row_bytes = static_cast<std::size_t>(width);
  // The image size must be a multiple of the width, or the last block would read past the end of
  // the vector.
  for (std::size_t start = 0; start < image.size(); start += row_bytes) {
    if (file.write(image.data() + start, row_bytes) != platform::dos_ok) {
      file.close();
      return false;
    }
  }
  return file.close() == platform::dos_ok;
}

platform::rgb_image picture_of(const std::vector<std::uint8_t>& image, screen_extent extent) {
  platform::rgb_image picture(extent.width, extent.height);
  for (int y = 0; y < extent.height; ++y) {
    for (int x = 0; x < extent.width; ++x) {
      const std::uint32_t grey = image[static_cast<std::size_t>(y * extent.width + x)];
      // The same grey goes into each colour byte: 255 becomes 0xFFFFFF and 0 stays black.
      picture.set(x, y, grey << 16 | grey << 8 | grey);
    }
  }
  return picture;
}

}  // namespace

int init_grab_number() {
  int next = 0;
  platform::dos_directory_search finder;
  for (platform::dos_code code = finder.find_first("GRAB*.BIF"); code == platform::dos_ok;
       code = finder.find_next()) {
    const int number = number_in(finder.found().name);
    // With numbers 0 and 7 present the result is 8: gaps are not refilled.
    if (number >= 0) next = std::max(next, number + 1);
  }
  return std::min(next, grab_number_limit);
}

std::string grab_header(int grab_number, screen_extent extent) {
  return "BIF\r\n"
         "filename grab" + std::to_string(grab_number) + ".raw\r\n"
         "width    " + std::to_string(extent.width) + "\r\n"
         "height   " + std::to_string(extent.height) + "\r\n"
         "planes   1\r\n";
}

std::vector<std::uint8_t> grab_image(const common::Framebuffer& screen, screen_extent extent) {
  std::vector<std::uint8_t> image;
  image.reserve(static_cast<std::size_t>(extent.width) * static_cast<std::size_t>(extent.height));
  for (int y = 0; y < extent.height; ++y) {
    for (int x = 0; x < extent.width; ++x) image.push_back(prints_ink(screen.pixel(x, y)) ? ink : paper);
  }
  return image;
}

grab_outcome write_grab(const common::Framebuffer& screen, screen_extent extent, int& grab_number) {
  if (grab_number >= grab_number_limit) return grab_outcome::numbers_used_up;
  // Copied because grab_number moves on below, while the .RAW and .PNG names still need the old
  // value.
  const int number = grab_number;
  if (!write_text_file(grab_name(number, ".BIF"), grab_header(number, extent))) {
    return grab_outcome::header_failed;
  }
  ++grab_number;
  const std::vector<std::uint8_t> image = grab_image(screen, extent);
  if (!write_image_file(grab_name(number, ".RAW"), image, extent.width)) return grab_outcome::image_failed;
  if (!platform::write_png(grab_name(number, ".PNG"), picture_of(image, extent)).ok()) {
    return grab_outcome::picture_failed;
  }
  return grab_outcome::written;
}

void grab_screen(ui::Toolkit& tk, screen_extent extent, grab_files& grabs) {
  if (write_grab(tk.machine.framebuffer, extent, grabs.grab_number) != grab_outcome::written) {
    ui::beep(tk);
    return;
  }
  for (const unsigned hz : {500u, 750u, 1000u}) tk.machine.tone(hz, 60);
}

}  // namespace graphics
