#pragma once
// A calendar date and wall-clock time with no zone attached: what a clock on
// the wall shows. The publisher's calendar questions are asked in Beijing
// time, which is always UTC + 8 hours (no daylight saving), so it is computed
// from UTC and never from the machine's zone.

#include <cstdint>

// Seconds Beijing time is ahead of UTC.
inline constexpr int64_t kBeijingUtcOffsetSeconds = 8 * 3600;

struct DateTime {
  int year = 1970;
  int month = 1; // 1..12
  int day = 1;   // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;

  // The wall time `seconds` after 1970-01-01 00:00:00 of the same clock.
  static DateTime FromSeconds(int64_t seconds);
  // Seconds from 1970-01-01 00:00:00 of the same clock to this wall time.
  int64_t ToSeconds() const;
  // 0 = Sunday … 6 = Saturday.
  int DayOfWeek() const;
  bool IsWeekend() const;

  // Beijing wall time at a Unix time stamp, and back.
  static DateTime BeijingFromUnix(int64_t unix_seconds) {
    return FromSeconds(unix_seconds + kBeijingUtcOffsetSeconds);
  }
  int64_t BeijingToUnix() const { return ToSeconds() - kBeijingUtcOffsetSeconds; }

  bool operator==(const DateTime&) const = default;
};
