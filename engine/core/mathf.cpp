#include "engine/core/mathf.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine::mathf {

int RoundToInt(float value) {
  return static_cast<int>(std::nearbyint(value));
}
float Round(float value) {
  return std::nearbyint(value);
}
float Clamp(float value, float min, float max) {
  return std::min(std::max(value, min), max);
}
float Clamp01(float value) {
  return Clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}

// Also works with a above b: from 10 to 0, the value 2.5 gives 0.75. Equal ends give 0 instead of
// a division by zero.
float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float max_delta) {
  if (std::fabs(target - current) <= max_delta) return target;
  return current + (target > current ? max_delta : -max_delta);
}

float Repeat(float t, float length) {
  // floor rather than fmod keeps negative input in range: -30 with length 360 gives 330. The clamp
  // catches rounding that lands just outside.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20
  // below.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float MoveTowardsAngle(float current, float target, float max_delta) {
  float delta = DeltaAngle(current, target);
  if (-max_delta < delta && delta < max_delta) return target;
  // Aims at current plus the short difference, so the path may cross 360: from 350 towards 10 by 5
  // gives 355. The result is not wrapped, so 358 moves on to 363.
  return MoveTowards(current, current + delta, max_delta);
}

// Critically damped spring (Game Programming Gems 4, 1.10).
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float delta_time,
                 float max_speed) {
  // Keeps omega finite when the smooth time is zero or negative.
  smooth_time = std::max(0.0001f, smooth_time);
  float omega = 2.0f / smooth_time;
  float x = omega * delta_time;
  // Approximates e to the power -x without calling exp: for x = 1 it gives 1 / 2.715, about 0.368.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original_target = target;
  float max_change = max_speed * smooth_time;
  // Limits the distance the spring sees, and with it the speed; the working target moves closer to
  // match, while original_target keeps the real one for the overshoot test.
  change = Clamp(change, -max_change, max_change);
  target = current - change;
  float temp = (velocity + omega * change) * delta_time;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Both sides are equal when the step has reached or passed the real target, from below or from
  // above. It then stops there, and the velocity becomes 0 because output was just set to the
  // target.
  if ((original_target - current > 0.0f) == (output > original_target)) {
    output = original_target;
    velocity = (output - original_target) / std::max(delta_time, 1e-6f);
  }
  return output;
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float max_distance) {
  glm::vec3 delta = target - current;
  float distance = glm::length(delta);
  // The zero test matters for a negative max_distance, which would otherwise let a zero length
  // through to the division.
  if (distance <= max_distance || distance == 0.0f) return target;
  return current + delta / distance * max_distance;
}

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smooth_time,
                     float delta_time, float max_speed) {
  smooth_time = std::max(0.0001f, smooth_time);
  float omega = 2.0f / smooth_time;
  float x = omega * delta_time;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  glm::vec3 change = current - target;
  glm::vec3 original_target = target;
  // Clamps the length of the whole vector, not each axis, so the direction of travel is kept.
  change = ClampMagnitude(change, max_speed * smooth_time);
  target = current - change;
  glm::vec3 temp = (velocity + omega * change) * delta_time;
  velocity = (velocity - omega * temp) * exp;
  glm::vec3 output = target + (change + temp) * exp;
  // A positive dot product means the output lies beyond the target as seen from the start, the
  // vector form of the scalar overshoot test.
  if (glm::dot(original_target - current, output - original_target) > 0.0f) {
    output = original_target;
    velocity = (output - original_target) / std::max(delta_time, 1e-6f);
  }
  return output;
}

// Dividing by the squared length means the normal need not be a unit vector; one that is nearly
// zero leaves v unchanged.
glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 plane_normal) {
  float sq = glm::dot(plane_normal, plane_normal);
  if (sq < 1e-12f) return v;
  return v - plane_normal * (glm::dot(v, plane_normal) / sq);
}

glm::vec3 ClampMagnitude(glm::vec3 v, float max_length) {
  float length = glm::length(v);
  if (length > max_length && length > 0.0f) return v / length * max_length;
  return v;
}

float Angle(glm::vec3 from, glm::vec3 to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos would return NaN.
  float dot = Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(dot) * kRad2Deg;
}

// From kForward to kRight around kUp gives +90, the reverse -90. Where the cross product has no
// part along the axis, the angle stays positive.
float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
  float angle = Angle(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

// Turns the direction and blends the length separately: halfway from (2,0,0) to (0,4,0) is 45
// degrees round with length 3.
glm::vec3 Slerp(glm::vec3 a, glm::vec3 b, float t) {
  t = Clamp01(t);
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
  glm::vec3 na = a / la, nb = b / lb;
  float dot = Clamp(glm::dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(dot) * t;
  // The part of nb at right angles to na; normalised, it spans the turning plane together with na.
  // It vanishes for parallel or opposite directions, and then the direction of a is kept.
  glm::vec3 relative = nb - na * dot;
  float rl = glm::length(relative);
  glm::vec3 direction = rl < 1e-6f ? na : na * std::cos(theta) + relative / rl * std::sin(theta);
  return direction * (la + (lb - la) * t);
}

glm::quat Identity() {
  return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
  float len = glm::length(axis);
  if (len < 1e-9f) return Identity();
  return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

glm::quat Euler(glm::vec3 degrees) {
  // The rightmost factor acts on a vector first, hence Z, X, Y.
  return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

static float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360, which must read as 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

glm::vec3 EulerAngles(glm::quat q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; R = Ry * Rx * Rz.
  float m12 = m[2][1];
  float x, y, z;
  // m12 is minus the sine of x. Near 90 degrees up or down, y and z turn about the same axis and
  // cannot be told apart, so the other branch sets z to 0 and gives the whole turn to y.
  if (std::fabs(m12) < 0.99999f) {
    x = std::asin(-m12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    x = m12 < 0.0f ? kPi / 2.0f : -kPi / 2.0f;
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return glm::vec3(Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg));
}

// Forward wins over up: right is taken at right angles to both, then up is rebuilt from forward
// and right, so the three matrix columns are perpendicular even when the inputs are not.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
  float fl = glm::length(forward);
  if (fl < 1e-6f) return Identity();
  glm::vec3 f = forward / fl;
  glm::vec3 right = glm::cross(up, f);
  if (glm::length(right) < 1e-6f) {
    // Looking straight along `up`: any right will do; keep it stable.
    right = glm::cross(glm::vec3(0.0f, 0.0f, f.y > 0.0f ? -1.0f : 1.0f), f);
    if (glm::length(right) < 1e-6f) right = kRight;
  }
  right = glm::normalize(right);
  glm::vec3 true_up = glm::cross(f, right);
  glm::mat3 m(right, true_up, f);
  return glm::normalize(glm::quat_cast(m));
}

glm::quat Slerp(glm::quat a, glm::quat b, float t) {
  return glm::slerp(a, b, Clamp01(t));
}

float Angle(glm::quat a, glm::quat b) {
  // The absolute value is needed because q and -q are the same rotation. The cutoff below makes
  // angles under about 0.16 degrees read as 0, which lets RotateTowards finish on its target.
  float dot = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * kRad2Deg;
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float max_degrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, the fraction is one third; the cap at 1 prevents
  // overshoot.
  return glm::slerp(from, to, std::min(1.0f, max_degrees / angle));
}

glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
  float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-9f || lt < 1e-9f) return Identity();
  glm::vec3 a = from / lf, b = to / lt;
  float dot = glm::dot(a, b);
  // For opposite directions the cross product vanishes and gives no axis, so a half turn is made
  // about one perpendicular to a, using kUp if a lies along kRight.
  if (dot < -0.999999f) {
    glm::vec3 axis = glm::cross(kRight, a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(kUp, a);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  glm::vec3 axis = glm::cross(a, b);
  // Normalising (1 + cosine, cross product) yields the half angle without trigonometry: kRight to
  // kUp gives (1, 0, 0, 1) before scaling, 90 degrees about Z.
  return glm::normalize(glm::quat(1.0f + dot, axis.x, axis.y, axis.z));
}

} // namespace engine::mathf
