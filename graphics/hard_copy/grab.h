// The screen grab of " /GRAB ": the graphics screen as a pair of files in the current
// directory, "GRAB<n>.BIF" (a short text header) and "GRAB<n>.RAW" (one byte a pixel, rows
// top to bottom, 255 = paper, 0 = ink), with the same picture as "GRAB<n>.PNG" beside them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/framebuffer.h"
#include "graphics/hard_copy/hard_copy_bands.h"
#include "ui/toolkit.h"

namespace graphics {

// "GRAB9999" fills the eight characters of a DOS name; no number reaches this, so a grab
// never overwrites an older one.
inline constexpr int grab_number_limit = 10000;

struct grab_files {
  bool enabled = false;  // " /GRAB " was on the command line
  int grab_number = 0;   // the number the next grab takes
};

// One past the highest n of the "GRAB<n>.BIF" files of the current directory (names whose
// rest is not all digits do not count); 0 when there are none.
int init_grab_number();

// The header file's text: lines ended by CR LF.
std::string grab_header(int grab_number, screen_extent extent);
// extent.width * extent.height bytes under the ink rule of the printer dump.
std::vector<std::uint8_t> grab_image(const common::Framebuffer& screen, screen_extent extent);

enum class grab_outcome {
  written,
  numbers_used_up,  // grab_number reached grab_number_limit: nothing written
  header_failed,    // the .BIF file could not be written: nothing else tried
  image_failed,     // the .RAW file could not be created, or holds only the rows written
  picture_failed,   // .BIF and .RAW are whole; the .PNG could not be written
};

// Writes the three files of grab_number. The number moves on once the .BIF is written, so a
// failed image never gets its number reused by the next grab.
grab_outcome write_grab(const common::Framebuffer& screen, screen_extent extent, int& grab_number);

// write_grab of the machine's framebuffer, then the three rising tones, or the error beep
// when anything failed.
void grab_screen(ui::Toolkit& tk, screen_extent extent, grab_files& grabs);

}  // namespace graphics
