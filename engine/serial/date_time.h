#pragma once
// engine::DateTime: a date and time as saves keep it, 100-nanosecond ticks
// since 0001-01-01 00:00 of the wall clock plus a kind (the clock it was read
// from). This is the formatter's DateTime: eight bytes, ticks in the low 62
// bits and the kind in the top two.

#include <cstdint>
#include <string>

namespace engine {

struct DateTime {
  enum class Kind : uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguous = 3 };

  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999

  int64_t ticks = 0;
  Kind kind = Kind::Unspecified;

  // The local wall clock now, kind Local.
  static DateTime Now();
  static DateTime FromBinary(uint64_t bits) {
    return DateTime{static_cast<int64_t>(bits & 0x3FFFFFFFFFFFFFFFull),
                    static_cast<Kind>(bits >> 62)};
  }
  uint64_t ToBinary() const {
    return (static_cast<uint64_t>(ticks) & 0x3FFFFFFFFFFFFFFFull) |
           (static_cast<uint64_t>(kind) << 62);
  }
  bool IsValid() const { return ticks >= 0 && ticks <= kMaxTicks; }
  // "2024-03-15T14:30:45.1234567" (all seven tick digits).
  std::string ToString() const;
  // "Unspecified", "Utc", "Local" (an ambiguous local time reads as Local).
  const char* KindName() const;

  bool operator==(const DateTime& o) const { return ticks == o.ticks && kind == o.kind; }
  bool operator!=(const DateTime& o) const { return !(*this == o); }
};

} // namespace engine
