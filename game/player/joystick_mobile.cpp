#include "game/player/joystick_mobile.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/core/the_game.h"
#include "game/player/player_character_craft.h"
#include "game/player/player_controls_mouse.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(JoystickMobile)

void JoystickMobile::Awake() {
  joysticks_.Add(this);
  instance_ = engine::Handle<JoystickMobile>(this);
  engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
  if (!group) group = gameObject().AddComponent<engine::CanvasGroup>();
  group->alpha = 0.0f;
  group->blocks_raycasts = false; // the thumb lands on the game view, never on the stick
  group_ = engine::Handle<engine::CanvasGroup>(group);
  alpha_ = 0.0f;
  // Switching off comes after registering, so both Get look-ups can still return a disabled stick.
  if (!TheGame::IsMobile()) SetEnabled(false);
}

void JoystickMobile::Start() {
  if (engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>())
    joystick_pos = glm::vec2(rect->WorldCenter());
}

void JoystickMobile::OnDestroy() {
  joysticks_.Remove(this);
  // Destroying an older stick must not clear the handle when a newer one has taken it over.
  if (instance_.Get() == this) instance_.Reset();
}

JoystickMobile* JoystickMobile::Get() {
  return instance_.Get();
}

JoystickMobile* JoystickMobile::Get(int joystick_id) {
  for (JoystickMobile* joystick : joysticks_.All())
    if (joystick->joystick_id == joystick_id) return joystick;
  return nullptr;
}

void JoystickMobile::Update() {
  PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  // Without pointer controls, every press counts as being in the game view.
  bool in_game_view = mouse ? mouse->IsInGameplay() : true;
  UpdateStick(engine::Input::GetMouseButtonDown(0) && in_game_view,
              engine::Input::GetMouseButton(0), engine::Input::MousePosition(),
              engine::Input::TouchCount());
  UpdateGraphic();
}

void JoystickMobile::UpdateStick(bool pressed_in_game_view, bool held, glm::vec2 pointer,
                                 int touch_count) {
  float height = static_cast<float>(engine::Screen::Height());
  if (pressed_in_game_view) {
    if (!fixed_position) joystick_pos = pointer;
    joystick_active = false;
    joystick_dir = glm::vec2(0.0f);
    // On a screen 1000 pixels high, a range of 0.1 means pressing within 100 pixels of the centre.
    // A stick that isn't fixed has just moved under the pointer, so its distance is 0.
    joystick_down = glm::distance(pointer, joystick_pos) < range * height;
  }
  if (!held) {
    joystick_active = false;
    joystick_down = false;
    joystick_dir = glm::vec2(0.0f);
  }
  if (held && joystick_down) {
    glm::vec2 d = (pointer - joystick_pos) / height;
    float length = glm::length(d);
    // Once set, this survives a return to the dead zone, where only the direction drops to zero.
    if (length > threshold) joystick_active = true;
    if (length < threshold) {
      joystick_dir = glm::vec2(0.0f);
    } else {
      // At height 1000 with the default sensitivity, a drag of 40 pixels gives 0.04 / 0.08 = 0.5,
      // and one of 200 gives 2.5, which is cut to length 1.
      glm::vec2 dir = d / sensitivity;
      float dir_length = glm::length(dir);
      joystick_dir = dir_length > 1.0f ? dir / dir_length : dir;
    }
  }
  // The grab itself is kept, so the drag can resume once a single touch remains.
  if (touch_count > 1) joystick_active = false;
}

void JoystickMobile::UpdateGraphic() {
  float target = PlayerCharacterCraft::IsFirstPlayerBuilding() ? 0.0f : 1.0f;
  if (!joystick_active && !fixed_position) target = 0.0f;
  float step = kFadeSpeed * engine::Time::DeltaTime();
  alpha_ += std::clamp(target - alpha_, -step, step);
  if (engine::CanvasGroup* group = group_.Get()) group->alpha = alpha_;

  if (engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>())
    rect->SetWorldPosition(glm::vec3(joystick_pos, rect->transform().Position().z));
  if (engine::RectTransform* knob = pin.Get()) knob->SetAnchoredPosition(joystick_dir * kPinTravel);
}

} // namespace Furrowkin
