/*
 * Picks the main camera from the list of awake ones and converts between world space, viewport
 * fractions and screen pixels. The conversions work from the transform's axes and the field of
 * view, not from the matrices, and share PixelRect for the camera's part of the screen. Awake also
 * hands the input side a static function that looks up the main camera anew at each call.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

FK_COMPONENT(Camera)

void Camera::Awake() {
  list_.Add(this);
  // Scripts tap world points through whatever camera is main at the time.
  Input::SetWorldToScreen(&Camera::MainWorldToScreen);
}

void Camera::OnDestroy() {
  list_.Remove(this);
}

Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* c : list_.All()) {
    // A marked camera ends the search at once; the first unmarked one is only kept as a fallback.
    if (!c->IsActiveAndEnabled()) continue;
    if (c->main) return c;
    if (!first) first = c;
  }
  return first;
}

glm::vec4 Camera::PixelRect() const {
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // Clamp the origin and size first, then cut the right and top edges at the screen's. A rect of
  // (0.5, 0, 0.8, 1) on 1920x1080 gives (960, 0, 960, 1080). The one pixel minimum keeps Aspect
  // and the conversions from dividing by zero.
  glm::vec4 r = glm::clamp(rect, glm::vec4(0.0f), glm::vec4(1.0f));
  float x0 = r.x * w, y0 = r.y * h;
  float x1 = std::min(r.x + r.z, 1.0f) * w, y1 = std::min(r.y + r.w, 1.0f) * h;
  return {x0, y0, std::max(x1 - x0, 1.0f), std::max(y1 - y0, 1.0f)};
}

float Camera::Aspect() const {
  glm::vec4 r = PixelRect();
  return r.z / r.w;
}

bool Camera::ContainsScreenPoint(glm::vec2 s) const {
  glm::vec4 r = PixelRect();
  return s.x >= r.x && s.y >= r.y && s.x <= r.x + r.z && s.y <= r.y + r.w;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  glm::vec3 eye = t.Position();
  return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
  // A near plane at zero or a far plane not beyond it would make the projection divide by zero.
  float near_plane = std::max(near_clip, 0.001f);
  float far_plane = std::max(far_clip, near_plane + 0.01f);
  return glm::perspectiveLH_NO(field_of_view * mathf::kDeg2Rad, Aspect(), near_plane, far_plane);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  // Two points on the same pixel, one unit of depth apart, give the direction; the ray starts on
  // the near plane, not at the eye.
  glm::vec3 near_point = ScreenToWorldPoint(glm::vec3(screen, std::max(near_clip, 0.001f)));
  glm::vec3 far_point = ScreenToWorldPoint(glm::vec3(screen, std::max(near_clip, 0.001f) + 1.0f));
  return Ray(near_point, far_point - near_point);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  // Work in camera space: a point at depth d on the ray through the pixel.
  glm::vec4 r = PixelRect();
  // Pixels become -1..1 across the rect. With a 60 degree field of view, the top edge at depth 10
  // lies about 5.77 above the axis.
  float ndc_x = (screen.x - r.x) / r.z * 2.0f - 1.0f;
  float ndc_y = (screen.y - r.y) / r.w * 2.0f - 1.0f;
  float tan_half = std::tan(field_of_view * mathf::kDeg2Rad * 0.5f);
  glm::vec3 local(ndc_x * tan_half * Aspect() * screen.z, ndc_y * tan_half * screen.z, screen.z);
  const Transform& t = transform();
  return t.Position() + t.Right() * local.x + t.Up() * local.y + t.Forward() * local.z;
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  const Transform& t = transform();
  glm::vec3 d = world - t.Position();
  float z = glm::dot(d, t.Forward());
  float x = glm::dot(d, t.Right());
  float y = glm::dot(d, t.Up());
  float tan_half = std::tan(field_of_view * mathf::kDeg2Rad * 0.5f);
  // Behind the camera the projection mirrors, as the usual engines report it.
  float inv = std::fabs(z) > 1e-6f ? 1.0f / z : 1e6f;
  float ndc_x = x * inv / (tan_half * Aspect());
  float ndc_y = y * inv / tan_half;
  return {ndc_x * 0.5f + 0.5f, ndc_y * 0.5f + 0.5f, z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  glm::vec4 r = PixelRect();
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

std::optional<glm::vec2> Camera::MainWorldToScreen(glm::vec3 world) {
  Camera* camera = Main();
  if (!camera) return std::nullopt;
  glm::vec3 s = camera->WorldToScreenPoint(world);
  if (s.z <= 0.0f) return std::nullopt;
  return glm::vec2(s);
}

} // namespace engine
