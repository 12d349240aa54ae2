// Writes an RGB picture as a PNG file (libpng). Failures come back as a status, so that a
// caller decides whether a missing image is fatal; nothing here throws or exits.
#pragma once

#include <string>

#include "platform/rgb_image.h"

namespace platform {

enum class png_outcome {
  written,
  cannot_create,  // the file could not be opened for writing (os_error says why)
  write_failed,   // opened, but encoding or writing failed (disk full, I/O error)
};

struct png_status {
  png_outcome outcome = png_outcome::written;
  int os_error = 0;  // errno when the system gave one, else 0
  bool ok() const { return outcome == png_outcome::written; }
};

// An existing file is replaced. An image with no pixels (or fewer bytes than its size asks)
// is refused as write_failed before any file is touched.
png_status write_png(const std::string& path, const rgb_image& image);

// One line for a person: "cannot create the file (No such file or directory)".
std::string describe(const png_status& status);

}  // namespace platform
