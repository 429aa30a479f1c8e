#include "engine/core/wall_clock.h"

#include "engine/core/time.h"

namespace engine {

namespace {
struct VirtualClock {
  std::optional<WallClock::TimePoint> start;
  double engine_time_at_start = 0.0;
};
VirtualClock& State() {
  static VirtualClock state;
  return state;
}
} // namespace

WallClock::TimePoint WallClock::Now() {
  VirtualClock& v = State();
  if (!v.start) return std::chrono::system_clock::now();
  double elapsed = Time::UnscaledTime() - v.engine_time_at_start;
  if (elapsed < 0.0) elapsed = 0.0; // the world was reset since the switch
  return *v.start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::duration<double>(elapsed));
}

void WallClock::SetVirtual(std::optional<TimePoint> start) {
  State().start = start;
  // This reading is the zero point: switched at 12.0 and read at 15.5, Now() gives `start` plus
  // 3.5 seconds.
  State().engine_time_at_start = Time::UnscaledTime();
}

bool WallClock::IsVirtual() {
  return State().start.has_value();
}

WallClock::TimePoint WallClock::DefaultVirtualStart() {
  using namespace std::chrono;
  return sys_days{year{2026} / January / 1} + hours{8};
}

} // namespace engine
