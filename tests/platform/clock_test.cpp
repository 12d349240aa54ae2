/*
 * Checks how the text of a clock option becomes a fixed instant: parse_clock gives an optional
 * value, and a Clock built from it returns that same date and time, with the weekday worked out.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Clock, ParsesTheClockOptionAndFixesDateAndTime) {
  const auto at = parse_clock("2026-12-20T09:05:59");
  ASSERT_TRUE(at.has_value());
  const Clock clock(*at);
  EXPECT_EQ(clock.today().year, 2026);
  EXPECT_EQ(clock.today().month, 12);
  EXPECT_EQ(clock.today().day, 20);
  EXPECT_EQ(clock.today().day_of_week, 0);  // a Sunday
  EXPECT_EQ(clock.time_of_day().hour, 9);
  EXPECT_EQ(clock.time_of_day().minute, 5);
  EXPECT_EQ(clock.time_of_day().second, 59);
  EXPECT_EQ(clock.time_of_day().hundredths, 0);
}

TEST(Clock, WeekdaysOfKnownDates) {
  struct row {
    const char* text;
    int day_of_week;
  };
  // Days count from Sunday as 0: Tuesday is 2, Friday 5. 2024-03-01 follows a leap day, so
  // forgetting 29 February would give 4.
  for (const row& r : {row{"1980-01-01T00:00:00", 2}, row{"2000-02-29T12:00:00", 2}, row{"2024-03-01T00:00:00", 5}}) {
    const auto at = parse_clock(r.text);
    ASSERT_TRUE(at.has_value()) << r.text;
    EXPECT_EQ(at->date.day_of_week, r.day_of_week) << r.text;
  }
}

TEST(Clock, RefusesMalformedOrImpossibleInstants) {
  // 29 February fails here because 2023 is no leap year, and 1979 lies before the first DOS year.
  for (const char* text : {"", "2026-12-20", "2026-12-20 09:05:59", "2026-13-01T00:00:00", "2023-02-29T00:00:00",
                           "1979-12-31T23:59:59", "2026-12-20T24:00:00", "2026-12-20T09:60:00", "2026-1a-20T09:05:59"})
    EXPECT_FALSE(parse_clock(text).has_value()) << text;
}

}  // namespace
}  // namespace platform
