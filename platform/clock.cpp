/*
 * Supplies date and time of day in DOS form, from the system clock in local time or from an
 * instant given at construction. parse_clock builds such an instant, checking shape, then digits,
 * then calendar ranges, so that the table look-ups behind it get a valid month. A fixed Clock
 * gives the same date and time on each call, while milliseconds keeps running.
 */
#include "platform/clock.h"

#include <sys/time.h>

#include <chrono>
#include <ctime>

namespace platform {
namespace {

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Pre: month is 1 to 12, as it indexes the table; parse_clock's tests short-circuit before
// reaching here otherwise.
int days_in_month(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : days[month - 1];
}

// Day of the week by Sakamoto's method, 0 = Sunday.
int weekday(int year, int month, int day) {
  static constexpr int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the previous year, so its leap day is not added too early: 1
  // January 1980 gives 1979 + 494 - 19 + 4 + 0 + 1 = 2459, and 2459 % 7 = 2, a Tuesday.
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

// Does no bounds check: the caller has made sure that at + digits lies within text.
bool read_number(std::string_view text, std::size_t at, std::size_t digits, int& out) {
  out = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<clock_instant> parse_clock(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  clock_instant at;
  if (!read_number(text, 0, 4, at.date.year) || !read_number(text, 5, 2, at.date.month) ||
      !read_number(text, 8, 2, at.date.day) || !read_number(text, 11, 2, at.time.hour) ||
      !read_number(text, 14, 2, at.time.minute) || !read_number(text, 17, 2, at.time.second))
    return std::nullopt;
  // DOS dates run from 1980 to 2107.
  if (at.date.year < 1980 || at.date.year > 2107 || at.date.month < 1 || at.date.month > 12 ||
      at.date.day < 1 || at.date.day > days_in_month(at.date.year, at.date.month) ||
      at.time.hour > 23 || at.time.minute > 59 || at.time.second > 59)
    return std::nullopt;
  at.date.day_of_week = weekday(at.date.year, at.date.month, at.date.day);
  return at;
}

dos_time Clock::time_of_day() const {
  if (fixed_) return fixed_->time;
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_usec / 10000)};
}

dos_date Clock::today() const {
  if (fixed_) return fixed_->date;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

std::uint64_t Clock::milliseconds() const {
  using namespace std::chrono;
  // The steady clock does not jump when the system time is set.
  return static_cast<std::uint64_t>(
      duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace platform
