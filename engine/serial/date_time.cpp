/*
 * Reads the wall clock into DateTime ticks and turns ticks back into text. Both directions pivot
 * on the 1970 epoch: Now adds its offset in ticks, and ToString subtracts it in days before the
 * calendar conversion.
 */
#include "engine/serial/date_time.h"

#include "engine/core/wall_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kTicksPerDay = 864'000'000'000;

// Civil date from days since 1970-01-01 (proleptic Gregorian).
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  // Shifts day 0 to 0000-03-01, so a leap day falls at the end of its year. Day 0 of 1970 becomes
  // 719468: era 4, year-of-era 369, day-of-year 306, which gives month index 10 and day 1, so 1
  // January; the last line then lifts 1969 to 1970.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
}
} // namespace

DateTime DateTime::Now() {
  using namespace std::chrono;
  // The engine's wall clock: headless runs read a virtual one, and then the
  // local offset is left out too, so a run repeats on any machine.
  auto now = WallClock::Now();
  int64_t unix_ticks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
  int64_t offset = 0;
  if (!WallClock::IsVirtual()) {
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds east of UTC, so UTC+2 adds 7200 * 10,000,000 ticks.
    offset = static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
  }
  return DateTime{kUnixEpochTicks + unix_ticks + offset, Kind::Local};
}

std::string DateTime::ToString() const {
  // Negative ticks print as 0001-01-01T00:00:00.0000000.
  int64_t t = ticks < 0 ? 0 : ticks;
  int64_t days = t / kTicksPerDay;
  int64_t rest = t % kTicksPerDay;
  int64_t y;
  unsigned m, d;
  CivilFromDays(days - kUnixEpochTicks / kTicksPerDay, y, m, d);
  // For 14:30:45 this is 52245: / 3600 gives 14, / 60 % 60 gives 30, % 60 gives 45.
  int64_t secs = rest / kTicksPerSecond;
  char text[48];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%07lld",
                static_cast<long long>(y), m, d, static_cast<long long>(secs / 3600),
                static_cast<long long>(secs / 60 % 60), static_cast<long long>(secs % 60),
                static_cast<long long>(rest % kTicksPerSecond));
  return text;
}

const char* DateTime::KindName() const {
  switch (kind) {
  case Kind::Utc:
    return "Utc";
  case Kind::Local:
  case Kind::LocalAmbiguous:
    return "Local";
  default:
    return "Unspecified";
  }
}

} // namespace engine
