// The date and time stamp of a file as DOS keeps it.
#pragma once

#include <ctime>

namespace platform {

struct dos_file_time {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const dos_file_time&) const = default;
};

// The local time of a POSIX time stamp in DOS form: seconds in steps of two (odd ones round
// down), years 1980 to 2107; a stamp outside that range is held at its nearer end.
dos_file_time dos_file_time_from(std::time_t stamp);

}  // namespace platform
