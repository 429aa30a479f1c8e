#pragma once
// Where the player's view is centred, for the scene services of the game core
// (the weather effect, distance culling) that cannot reach the camera
// controller built on top of them.
//
// The camera controller keeps its follow point in an object named
// "CameraTarget"; without one (a scene with a plain camera, or none yet) the
// main engine camera's own position stands in for it.

#include <glm/vec3.hpp>
#include <optional>

namespace Furrowkin {

class CameraFocus {
public:
  // The camera's follow point, else the main camera's position; none when the
  // scene has neither.
  static std::optional<glm::vec3> TargetPos();
  // The camera's forward direction with its height dropped, normalised; zero
  // when it looks straight up or down, or when there is no camera.
  static glm::vec3 FacingFront();
  // TargetPos() moved `dist` along FacingFront().
  static std::optional<glm::vec3> TargetPosOffsetFace(float dist);
};

} // namespace Furrowkin
