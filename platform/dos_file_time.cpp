#include "platform/dos_file_time.h"

namespace platform {

dos_file_time dos_file_time_from(std::time_t stamp) {
  constexpr dos_file_time earliest{1980, 1, 1, 0, 0, 0};
  constexpr dos_file_time latest{2107, 12, 31, 23, 59, 58};
  std::tm local{};
  if (localtime_r(&stamp, &local) == nullptr) return stamp < 0 ? earliest : latest;
  const int year = local.tm_year + 1900;
  if (year < earliest.year) return earliest;
  if (year > latest.year) return latest;
  // tm_sec may be 60 on a leap second; DOS has no room for it.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  return {year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, second - second % 2};
}

}  // namespace platform
