// DOS time of day and today's date, from the system clock or fixed by --clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct dos_time {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};
struct dos_date {
  int year = 1980, month = 1, day = 1;
  int day_of_week = 2;  // 0 = Sunday; 1 January 1980 was a Tuesday
};
struct clock_instant {
  dos_date date;
  dos_time time;
};

// "YYYY-MM-DDTHH:MM:SS", the form of --clock; nothing when malformed or not a real date.
std::optional<clock_instant> parse_clock(std::string_view text);

class Clock {
 public:
  Clock() = default;
  explicit Clock(clock_instant fixed) : fixed_(fixed) {}

  dos_time time_of_day() const;
  dos_date today() const;
  bool is_fixed() const { return fixed_.has_value(); }
  // Milliseconds from an arbitrary origin, for timeouts; real time even when the date is fixed.
  std::uint64_t milliseconds() const;

 private:
  std::optional<clock_instant> fixed_;
};

}  // namespace platform
