// Files of the outside world (.wav, .csv, .h): read whole up to a limit, and written beside
// the output first, the finished file taking its place in one rename, so that a failure
// never leaves half a file. An existing output is replaced only when the caller allows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/outcome.h"

namespace convert {

// The whole file; refused when it is larger than limit bytes.
outcome<std::vector<std::uint8_t>> read_file_bytes(const std::string& path, std::size_t limit);

// "OUT exists (give --force to replace it)" when path exists and replacing is not allowed;
// a directory is refused always.
problem refuse_existing(const std::string& path, bool replace);

// Runs write on a fresh temporary path in path's directory and, when it succeeded, renames
// the temporary to path. The temporary is removed on any failure.
problem write_replacing(const std::string& path, const std::function<problem(const std::string&)>& write);
// The same for text.
problem write_text_replacing(const std::string& path, std::string_view text);

}  // namespace convert
