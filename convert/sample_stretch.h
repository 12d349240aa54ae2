// Which samples of an outside signal become a sequence: all of them when they fit the 1025
// of the store, else the stretch that --start and --length choose.
#pragma once

#include <cstdint>
#include <optional>

#include "convert/outcome.h"

namespace convert {

inline constexpr std::int64_t sequence_capacity = 1025;

struct stretch {
  std::int64_t first = 0;  // 0-based
  std::int64_t count = 0;
};

struct stretch_request {
  std::optional<std::int64_t> start;
  std::optional<std::int64_t> length;
};

// The stretch of a signal of total samples; refused, with a message naming the length, when
// nothing is taken, when it reaches past the end or holds more than capacity samples.
outcome<stretch> choose_stretch(std::int64_t total, const stretch_request& request,
                                std::int64_t capacity = sequence_capacity);

}  // namespace convert
