#pragma once
// The day and night controller of a scene: it moves the sun and the ambient
// light between the day and night levels of GameData, dims both by the
// day's weather, turns the sun with the hour so shadows sweep round, and
// switches off the selectable objects too far from the camera's focus to
// matter (and back on as the player nears), each once every few tenths of a
// second.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace engine {
class Light;
}

namespace Furrowkin {

class Selectable;

class TheRender : public engine::Component {
public:
  // Intensity units per second by which the ambient light and the shadow
  // strength move toward their targets.
  static constexpr float kAmbientSpeed = 0.2f;
  static constexpr float kShadowSpeed = 0.2f;

  // ---- state ----
  engine::Handle<engine::Light> dir_light;     // the scene's sun, or none
  glm::quat start_rot{1.0f, 0.0f, 0.0f, 0.0f}; // the sun's rotation when the scene started

  // ---- lifecycle ----
  void Start() override;
  void Update() override;

  // The light the renderer shines as the sun: the first enabled directional
  // light, or none.
  engine::Light* GetDirectionalLight() const;
  // The weather's dimming, 1 without a weather system.
  float GetLightMult() const;

  // ---- the sums, for whoever needs them ----
  // `start_rot` turned about the world's vertical axis by 15 degrees per
  // hour, half a turn at midnight.
  static glm::quat SunRotation(glm::quat start_rot, float day_time);
  // `current` moved toward `target` by at most `max_step`; a value within
  // the step lands on the target.
  static float MoveToward(float current, float target, float max_step);

  // Switches every selectable on within its range of the point ahead of the
  // camera's focus, off beyond it.
  void CullSelectables();
  // The same pass spread over the frames of each refresh period: every frame
  // switches the next share of the list, so that a farm of thousands of
  // crops never puts the whole walk into one frame. Each selectable is still
  // looked at once a period.
  void CullSelectablesSpread(float delta);

  FK_REFLECT(TheRender)
  FK_REFLECT_END

private:
  static bool IsNight();
  // Switches one selectable as the pass does.
  static void Cull(Selectable& selectable, glm::vec3 centre);
  size_t cull_cursor_ = 0; // next place in the selectable list
  float cull_owed_ = 0.0f; // selectables due and not yet looked at
  static std::optional<float> Hour();
};

} // namespace Furrowkin
