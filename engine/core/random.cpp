#include "engine/core/random.h"

namespace engine {

void Pcg32::Seed(uint64_t seed) {
  state_ = 0;
  Next();
  state_ += seed;
  Next();
}

uint32_t Pcg32::Next() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // Rotates right by the top five state bits. When rot is 0, the mask keeps the left shift at 0
  // instead of an undefined 32.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

namespace {
struct Shared {
  uint64_t seed = 0x5eed;
  Pcg32 generator{0x5eed};
};
Shared& State() {
  static Shared shared;
  return shared;
}
} // namespace

void Random::Seed(uint64_t seed) {
  State().seed = seed;
  State().generator.Seed(seed);
}

uint64_t Random::GetSeed() {
  return State().seed;
}

uint32_t Random::Next32() {
  return State().generator.Next();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, since max - min can overflow int. For Range(1, 7) the span is 6, and a draw of
  // 2^31 picks 3 and returns 4.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply-shift keeps the mapping simple and unbiased enough for play.
  uint64_t pick = (static_cast<uint64_t>(Next32()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(pick));
}

float Random::Value() {
  return static_cast<float>(static_cast<double>(Next32()) / 4294967295.0);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

// Redraws until a point of the cube falls in the sphere, about 52% of tries, so the number of
// draws used varies.
glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

} // namespace engine
