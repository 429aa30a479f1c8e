#include "engine/core/curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::vector<CurveKey> keys, bool smooth_tangents) : keys_(std::move(keys)) {
  Sort();
  if (smooth_tangents) SmoothTangents();
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time would divide by zero, so they get a flat slope.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}}, false);
}

Curve Curve::Constant(float value) {
  return Curve({{0.0f, value, 0.0f, 0.0f}}, false);
}

void Curve::Sort() {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

void Curve::SmoothTangents() {
  size_t n = keys_.size();
  for (size_t i = 0; i < n; ++i) {
    float slope = 0.0f;
    if (n >= 2) {
      // Ends stay flat; inner keys take the slope of their neighbours.
      if (i > 0 && i + 1 < n) {
        float dt = keys_[i + 1].time - keys_[i - 1].time;
        // Keys (0, 0), (1, 5) and (4, 8) give the middle one (8 - 0) / (4 - 0) = 2.
        slope = dt != 0.0f ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0.0f;
      }
    }
    keys_[i].in_tangent = keys_[i].out_tangent = slope;
  }
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The clamps above leave a time between the end keys, so the first later key exists and has one
  // before it.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& b = *it;
  const CurveKey& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  float t = (time - a.time) / dt;
  float t2 = t * t, t3 = t2 * t;
  float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
  // Tangents are per unit of time, hence the dt factor. Linear(0, 0, 2, 4) at time 1 has t = 0.5
  // and gives 0.5 + 2 - 0.5 = 2.
  return h00 * a.value + h10 * dt * a.out_tangent + h01 * b.value + h11 * dt * b.in_tangent;
}

int Curve::AddKey(float time, float value) {
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i].time == time) return -1; // one key per time
  keys_.push_back({time, value, 0.0f, 0.0f});
  Sort();
  // Resmooths the whole curve, so tangents set by hand or by Linear are lost.
  SmoothTangents();
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i].time == time) return static_cast<int>(i);
  return -1;
}

// Keeps the tangents given in `key`; sorting may move it to another index.
void Curve::MoveKey(int index, CurveKey key) {
  if (index < 0 || static_cast<size_t>(index) >= keys_.size()) return;
  keys_[static_cast<size_t>(index)] = key;
  Sort();
}

void Curve::RemoveKey(int index) {
  if (index < 0 || static_cast<size_t>(index) >= keys_.size()) return;
  keys_.erase(keys_.begin() + index);
}

} // namespace engine
