/*
 * Converts between second counts and calendar fields with integer arithmetic alone. Both
 * directions pass through a day number counted from 1970-01-01, which DayOfWeek also uses.
 */
#include "publisher/date_time.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Rounds down where C++ division rounds towards zero. For -1 second, -1 / 86400 is 0 and becomes
// day -1, leaving 86399 seconds: 23:59:59 on 1969-12-31.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as part of the year before, which puts the leap day at the year's
  // end.
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int* year, int* month, int* day) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  *day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = static_cast<int>(yoe + era * 400 + (*month <= 2));
}

} // namespace

DateTime DateTime::FromSeconds(int64_t seconds) {
  const int64_t days = FloorDiv(seconds, kSecondsPerDay);
  const int64_t rest = seconds - days * kSecondsPerDay;
  DateTime t;
  CivilFromDays(days, &t.year, &t.month, &t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest % 3600 / 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

int64_t DateTime::ToSeconds() const {
  return DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

int DateTime::DayOfWeek() const {
  // 1970-01-01 was a Thursday.
  const int64_t days = DaysFromCivil(year, month, day);
  // The added 7 keeps the sum positive before 1970: day -1 gives (-1 + 7 + 4) % 7 = 3, a
  // Wednesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

bool DateTime::IsWeekend() const {
  const int w = DayOfWeek();
  return w == 0 || w == 6;
}
