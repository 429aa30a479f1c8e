/*
 * Answers where the view is centred and which way it faces by looking up the follow object and
 * main camera on each call, keeping no state.
 */
#include "game/core/camera_focus.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

#include <glm/geometric.hpp>

namespace Furrowkin {

namespace {
constexpr const char* kFollowPointName = "CameraTarget";
constexpr float kNoDirection = 0.00001f;
} // namespace

std::optional<glm::vec3> CameraFocus::TargetPos() {
  if (engine::GameObject* target = engine::GameObject::Find(kFollowPointName))
    return target->transform().Position();
  if (engine::Camera* camera = engine::Camera::Main()) return camera->transform().Position();
  return std::nullopt;
}

glm::vec3 CameraFocus::FacingFront() {
  glm::vec3 forward(0.0f);
  // The order is the reverse of TargetPos: the camera decides the direction, and the follow point
  // is the fallback.
  if (engine::Camera* camera = engine::Camera::Main())
    forward = camera->transform().Forward();
  else if (engine::GameObject* target = engine::GameObject::Find(kFollowPointName))
    forward = target->transform().Forward();
  // A forward of (0.6, -0.8, 0) flattens to (0.6, 0, 0) and normalises to (1, 0, 0). The length
  // check avoids dividing by almost zero.
  forward.y = 0.0f;
  const float length = glm::length(forward);
  return length > kNoDirection ? forward / length : glm::vec3(0.0f);
}

std::optional<glm::vec3> CameraFocus::TargetPosOffsetFace(float dist) {
  std::optional<glm::vec3> target = TargetPos();
  if (!target) return std::nullopt;
  return *target + FacingFront() * dist;
}

} // namespace Furrowkin
