#pragma once
// The calendar time the game reads (save stamps, real-time refills, daily
// rewards). Normally the system clock; headless runs switch it to a virtual
// one that starts at a fixed moment and advances with engine time, so the
// same run gives the same save, byte for byte.

#include <chrono>
#include <optional>

namespace engine {

class WallClock {
public:
  using TimePoint = std::chrono::system_clock::time_point;

  // Now, as UTC.
  static TimePoint Now();
  // From now on, Now() is `start` plus the engine's unscaled time since the
  // switch. nullopt returns to the system clock.
  static void SetVirtual(std::optional<TimePoint> start);
  static bool IsVirtual();
  // The fixed moment headless runs start from: 2026-01-01 08:00:00 UTC.
  static TimePoint DefaultVirtualStart();
};

} // namespace engine
