#pragma once
// Scalar, vector and rotation helpers in the engine's conventions: Y up,
// left-handed, +Z forward; Euler angles in degrees applied Z, then X, then Y,
// read back in 0..360.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-5f;

// Rounds to the nearest whole number, halves to the even neighbour.
int RoundToInt(float value);
float Round(float value);
float Clamp(float value, float min, float max);
float Clamp01(float value);
float Lerp(float a, float b, float t); // t clamped to 0..1
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float max_delta);
// The shortest signed difference between two angles in degrees, -180..180.
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float max_delta);
float Repeat(float t, float length);
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float delta_time,
                 float max_speed = 1e30f);

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float max_distance);
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smooth_time,
                     float delta_time, float max_speed = 1e30f);
glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 plane_normal);
glm::vec3 ClampMagnitude(glm::vec3 v, float max_length);
// Unsigned angle between two vectors in degrees, 0..180.
float Angle(glm::vec3 from, glm::vec3 to);
// Angle from `from` to `to` in degrees, signed by the rotation around `axis`.
float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);
glm::vec3 Slerp(glm::vec3 a, glm::vec3 b, float t);

// ---- rotations ----
inline const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline const glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline const glm::vec3 kRight{1.0f, 0.0f, 0.0f};

glm::quat Identity();
// Degrees, applied Z then X then Y.
glm::quat Euler(glm::vec3 degrees);
inline glm::quat Euler(float x, float y, float z) {
  return Euler(glm::vec3(x, y, z));
}
// Degrees, each in 0..360.
glm::vec3 EulerAngles(glm::quat q);
glm::quat AngleAxis(float degrees, glm::vec3 axis);
// The rotation whose forward is `forward` and whose up is as near `up` as it can be.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));
glm::quat Slerp(glm::quat a, glm::quat b, float t); // t clamped
glm::quat RotateTowards(glm::quat from, glm::quat to, float max_degrees);
float Angle(glm::quat a, glm::quat b);
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);

} // namespace engine::mathf
