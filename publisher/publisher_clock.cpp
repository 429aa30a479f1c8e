/*
 * Tells the time from the engine's wall clock, or from one process-wide frozen record while a test
 * has set it. UnixMillis and LocalOffsetSeconds are the two places that choose between them; the
 * other readings are computed from these, so they freeze along with them.
 */
#include "publisher/publisher_clock.h"

#include "engine/core/wall_clock.h"

#include <chrono>
#include <ctime>

namespace {

struct FrozenClock {
  bool frozen = false;
  int64_t unix_millis = 0;
  int64_t offset_seconds = 0;
};
FrozenClock& Frozen() {
  static FrozenClock clock;
  return clock;
}

int64_t FloorDiv(int64_t a, int64_t b) {
  // Integer division truncates toward zero, so this steps down for negative remainders: -1500 by
  // 1000 gives -1, less 1 is -2. Times before 1970 thus land in the right second.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

int64_t PublisherClock::UnixMillis() {
  if (Frozen().frozen) return Frozen().unix_millis;
  using namespace std::chrono;
  return duration_cast<milliseconds>(engine::WallClock::Now().time_since_epoch()).count();
}

int64_t PublisherClock::UnixSeconds() {
  return FloorDiv(UnixMillis(), 1000);
}

int64_t PublisherClock::LocalOffsetSeconds(int64_t unix_seconds) {
  if (Frozen().frozen) return Frozen().offset_seconds;
  if (engine::WallClock::IsVirtual()) return 0;
  std::time_t t = static_cast<std::time_t>(unix_seconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

int64_t PublisherClock::LocalMillis() {
  const int64_t now = UnixMillis();
  // The offset is looked up for this same instant, so a daylight-saving change counts from its own
  // moment.
  return now + LocalOffsetSeconds(FloorDiv(now, 1000)) * 1000;
}

DateTime PublisherClock::LocalNow() {
  return DateTime::FromSeconds(FloorDiv(LocalMillis(), 1000));
}

void PublisherClock::SetForTesting(int64_t unix_millis, int64_t utc_offset_seconds) {
  Frozen() = FrozenClock{true, unix_millis, utc_offset_seconds};
}

void PublisherClock::AdvanceForTesting(int64_t millis) {
  // The stored time is read only while frozen, so without SetForTesting first this moves nothing
  // visible.
  Frozen().unix_millis += millis;
}

void PublisherClock::ClearForTesting() {
  Frozen() = FrozenClock{};
}
