// How a picture shrinks into a smaller room, shared by the terminal's renderings of the
// graphics screen.
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

struct fitted_size {
  std::int64_t width;
  std::int64_t height;
};

// A width x height picture in the room, keeping its aspect: as it is when it fits, else the
// whole room along the limiting side and the other side rounded up, so that a thin picture
// keeps at least one pixel. Pre: all four are positive.
inline fitted_size fit_picture(std::int64_t width, std::int64_t height, std::int64_t room_width,
                               std::int64_t room_height) {
  if (width <= room_width && height <= room_height) return {width, height};
  if (width * room_height >= height * room_width)
    return {room_width, std::max<std::int64_t>(1, (height * room_width + width - 1) / width)};
  return {std::max<std::int64_t>(1, (width * room_height + height - 1) / height), room_height};
}

}  // namespace platform
