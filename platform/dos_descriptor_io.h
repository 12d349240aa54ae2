// Writing to a POSIX descriptor until every byte is out, shared by files and the printer.
#pragma once

#include <cstddef>

#include "platform/dos_error.h"

namespace platform {

// Retries interrupted and partial writes; a write that takes nothing is a full disk.
dos_code write_all(int descriptor, const void* data, std::size_t count);

}  // namespace platform
