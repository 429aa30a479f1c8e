#pragma once
// The calendar time the publisher layer reads (stamina refills, the sign-in
// day, Beijing time): the engine's wall clock, in the machine's zone (UTC
// while the engine clock is virtual, so headless runs repeat exactly). Tests
// stop it at a chosen instant and zone.

#include "publisher/date_time.h"

#include <cstdint>

class PublisherClock {
public:
  // Milliseconds since 1970-01-01 00:00:00 UTC.
  static int64_t UnixMillis();
  static int64_t UnixSeconds();
  // How far the machine's zone is ahead of UTC at that instant, in seconds.
  static int64_t LocalOffsetSeconds(int64_t unix_seconds);
  // Milliseconds from 1970-01-01 00:00 on the local wall clock to now.
  static int64_t LocalMillis();
  // The local wall time now.
  static DateTime LocalNow();

  // Freezes the clock at `unix_millis` in a zone `utc_offset_seconds` ahead
  // of UTC, until ClearForTesting.
  static void SetForTesting(int64_t unix_millis, int64_t utc_offset_seconds);
  // Moves a frozen clock on.
  static void AdvanceForTesting(int64_t millis);
  static void ClearForTesting();
};
