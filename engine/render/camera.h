#pragma once
// A perspective camera on a scene object: it looks along its object's +Z
// with +Y up (left-handed). Screen points are pixels with the origin at the
// bottom-left of the screen; a camera draws into its `rect`, a part of the
// screen given in 0..1 (the whole screen by default).

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"
#include "engine/render/ray.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>

namespace engine {

enum class CameraClear { Sky = 0, SolidColor = 1, DepthOnly = 2, Nothing = 3 };
FK_ENUM(CameraClear, Sky, SolidColor, DepthOnly, Nothing)

class Camera : public Component {
public:
  float field_of_view = 60.0f; // vertical, degrees
  float near_clip = 0.3f;
  float far_clip = 1000.0f;
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f}; // x, y, width, height in 0..1
  float depth = 0.0f;                     // lower draws first
  CameraClear clear = CameraClear::Sky;
  glm::vec4 background_color{0.19f, 0.30f, 0.47f, 1.0f};
  // The main camera is the first enabled one marked main, else the first enabled.
  bool main = true;

  FK_REFLECT(Camera)
  FK_FIELD(field_of_view)
  FK_FIELD(near_clip)
  FK_FIELD(far_clip)
  FK_FIELD(rect)
  FK_FIELD(depth)
  FK_FIELD(clear)
  FK_FIELD(background_color)
  FK_FIELD(main)
  FK_REFLECT_END

  void Awake() override;
  void OnDestroy() override;

  // The camera pointer rays, projections and the renderer use; nullptr when
  // none is enabled on an active object.
  static Camera* Main();
  static const std::vector<Camera*>& GetAll() { return list_.All(); }

  // ---- the screen ----
  // Pixel rectangle (x, y, width, height) on the current screen.
  glm::vec4 PixelRect() const;
  float PixelWidth() const { return PixelRect().z; }
  float PixelHeight() const { return PixelRect().w; }
  float Aspect() const;
  bool ContainsScreenPoint(glm::vec2 screen) const;

  // ---- matrices ----
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

  // ---- conversions ----
  // From the camera through a screen point (x, y; a z is ignored).
  Ray ScreenPointToRay(glm::vec2 screen) const;
  Ray ScreenPointToRay(glm::vec3 screen) const { return ScreenPointToRay(glm::vec2(screen)); }
  // The world point seen at `screen` (x, y) at `screen.z` metres in front of
  // the camera (measured along its forward axis).
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  // (x, y) in screen pixels and z the distance in front of the camera along
  // its forward axis (negative behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  // 0..1 across the camera's rect (x, y) and the same z.
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;

  // The screen point of `world` through the main camera, or none when there is
  // no main camera or the point is behind it (the input scripts' "tap world").
  static std::optional<glm::vec2> MainWorldToScreen(glm::vec3 world);

private:
  static inline InstanceList<Camera> list_;
};

} // namespace engine
