#pragma once
// The shared random generator. Integer ranges exclude the upper bound; float
// ranges include it. The generator and the mapping to ranges are our own, so
// the same seed gives the same numbers on every platform and compiler.

#include <cstdint>
#include <glm/vec3.hpp>

namespace engine {

class Random {
public:
  // Seeds the shared generator (the --seed flag; headless runs are repeatable).
  static void Seed(uint64_t seed);
  static uint64_t GetSeed();

  // An integer in [min, max); min when max <= min.
  static int Range(int min, int max);
  // A float in [min, max], both ends reachable.
  static float Range(float min, float max);
  // A float in [0, 1].
  static float Value();
  // A raw 32-bit draw.
  static uint32_t Next32();
  // A point inside the unit sphere / on the unit circle's disc (x, z).
  static glm::vec3 InsideUnitSphere();
};

// A small, fast, good-quality generator (PCG32) for code that wants its own
// stream instead of the shared one.
class Pcg32 {
public:
  explicit Pcg32(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t Next();

private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0xda3e39cb94b95bdbULL;
};

} // namespace engine
