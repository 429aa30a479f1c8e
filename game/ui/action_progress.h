#pragma once
// The circle over the player during a timed action (chopping, fishing,
// crafting): it fills over the action's duration, or to a value the action
// sets itself, and faces the camera. The player creates it from
// AssetData.action_progress and removes it when the action ends.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace engine {
class UIImage;
}

namespace Furrowkin {

class ActionProgress : public engine::Component {
public:
  engine::Handle<engine::UIImage> fill; // radial fill
  float duration = 1.0f;                // seconds
  bool manual = false;                  // the fill follows manual_value
  float manual_value = 0.0f;            // 0..1

  FK_REFLECT(ActionProgress)
  FK_FIELD(fill)
  FK_FIELD(duration)
  FK_FIELD(manual)
  FK_FIELD(manual_value)
  FK_REFLECT_END

  float timer = 0.0f;

  // A ring made over a player character counts that character's progress
  // duration.
  void Start() override;
  void Update() override;

  // Starts counting `seconds` from now.
  void StartCount(float seconds);
};

} // namespace Furrowkin
