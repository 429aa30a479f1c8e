#include "game/player/camera_fx.h"

#include "game/player/the_camera.h"

#include "engine/core/mathf.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(CameraFX)

void CameraFX::Start() {
  Follow();
}

void CameraFX::LateUpdate() {
  Follow();
}

void CameraFX::Follow() {
  TheCamera* camera = TheCamera::Get();
  if (!camera) return;
  glm::vec3 front = camera->GetFacingFront();
  if (glm::length(front) > 0.01f)
    transform().SetPositionAndRotation(camera->GetTargetPos(), engine::mathf::LookRotation(front));
  else
    transform().SetPosition(camera->GetTargetPos());
}

} // namespace Furrowkin
