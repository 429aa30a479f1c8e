#pragma once
// A keyed curve: (time, value) keys evaluated with smooth (Hermite) tangents,
// clamped before the first and after the last key. Keys can be changed at
// run time.

#include <cstddef>
#include <vector>

namespace engine {

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float in_tangent = 0.0f;
  float out_tangent = 0.0f;
};

class Curve {
public:
  Curve() = default;
  // Keys with tangents smoothed from their neighbours.
  explicit Curve(std::vector<CurveKey> keys, bool smooth_tangents = true);
  static Curve Linear(float t0, float v0, float t1, float v1);
  static Curve Constant(float value);

  float Evaluate(float time) const;
  // Inserts a key (kept sorted by time); returns its index.
  int AddKey(float time, float value);
  void MoveKey(int index, CurveKey key);
  void RemoveKey(int index);
  const std::vector<CurveKey>& Keys() const { return keys_; }
  size_t Length() const { return keys_.size(); }
  // Sets every key's tangents from its neighbours (Catmull-Rom style).
  void SmoothTangents();

private:
  void Sort();
  std::vector<CurveKey> keys_;
};

} // namespace engine
