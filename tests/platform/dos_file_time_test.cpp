#include "platform/dos_file_time.h"

#include <gtest/gtest.h>

#include <ctime>

#include "tests/platform/dos_test_directory.h"

namespace platform {
namespace {

TEST(DosFileTime, StampsBecomeLocalDosTimesWithinTheDosRange) {
  struct row {
    std::time_t stamp;
    const char* zone;
    dos_file_time expected;
  };
  for (const row& r : {
           row{951831931, "UTC", {2000, 2, 29, 13, 45, 30}},    // odd seconds round down
           row{951831930, "UTC", {2000, 2, 29, 13, 45, 30}},
           row{315532800, "UTC", {1980, 1, 1, 0, 0, 0}},        // the first DOS second
           row{315532799, "UTC", {1980, 1, 1, 0, 0, 0}},        // 1979 is held at the start
           row{0, "UTC", {1980, 1, 1, 0, 0, 0}},
           row{-86400, "UTC", {1980, 1, 1, 0, 0, 0}},
           row{4354819199, "UTC", {2107, 12, 31, 23, 59, 58}},  // the last DOS second
           row{7258118400, "UTC", {2107, 12, 31, 23, 59, 58}},  // 2200 is held at the end
           row{951831931, "CET-1", {2000, 2, 29, 14, 45, 30}},  // local time, not UTC
       }) {
    {
      const environment_setting zone("TZ", r.zone);
      tzset();
      EXPECT_EQ(dos_file_time_from(r.stamp), r.expected) << r.stamp << " " << r.zone;
    }
    tzset();
  }
}

}  // namespace
}  // namespace platform
