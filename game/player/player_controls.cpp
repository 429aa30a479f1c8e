#include "game/player/player_controls.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/type_registry.h"
#include "engine/i18n/tr.h"
#include "engine/input/input.h"

#include <glm/geometric.hpp>
#include <string>

namespace Furrowkin {

FK_COMPONENT(PlayerControls)

namespace {

using engine::Input;
using engine::KeyCode;

glm::vec2 ClampLength(glm::vec2 v, float max_length) {
  // A zero vector fails the comparison and comes back unchanged, so nothing is divided by zero. W
  // and D together give (1, 1), length about 1.41, which a maximum of 1 scales to about (0.71,
  // 0.71).
  float length = glm::length(v);
  return length > max_length ? v * (max_length / length) : v;
}

glm::vec2 KeyVector(KeyCode left, KeyCode right, KeyCode up, KeyCode down) {
  glm::vec2 v(0.0f);
  if (Input::GetKey(left)) v.x -= 1.0f;
  if (Input::GetKey(right)) v.x += 1.0f;
  if (Input::GetKey(up)) v.y += 1.0f;
  if (Input::GetKey(down)) v.y -= 1.0f;
  return v;
}

// Invoking an empty std::function throws, so an unassigned hook reads as no movement here and as
// not pressed in the overload below.
glm::vec2 Call(const PlayerControls::MoveAction& hook) {
  return hook ? hook() : glm::vec2(0.0f);
}
bool Call(const PlayerControls::PressAction& hook) {
  return hook && hook();
}

} // namespace

void PlayerControls::Awake() {
  // Only a gamepad integration turns these on, after creation.
  gamepad_controls = false;
  LoadBindings();
  list_.Add(this);
  PlayerControls* first = control_first_.Get();
  if (!first || player_id < first->player_id) control_first_ = engine::Handle<PlayerControls>(this);
}

void PlayerControls::OnDestroy() {
  list_.Remove(this);
}

void PlayerControls::Update() {
  ReadInput();
}

void PlayerControls::ReadInput() {
  move = freelook = menu_move = ui_move = glm::vec2(0.0f);
  rotate_cam = 0.0f;

  glm::vec2 keys = KeyVector(KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::S);
  glm::vec2 arrows =
      KeyVector(KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow);

  if (Input::GetKey(cam_rotate_left)) rotate_cam -= 1.0f;
  if (Input::GetKey(cam_rotate_right)) rotate_cam += 1.0f;

  press_action = Input::GetKeyDown(action_key);
  press_attack = Input::GetKeyDown(attack_key);
  press_jump = Input::GetKeyDown(jump_key);
  press_craft = Input::GetKeyDown(craft_key);
  press_accept = Input::GetKeyDown(menu_accept);
  press_cancel = Input::GetKeyDown(menu_cancel);
  press_pause = Input::GetKeyDown(menu_pause);
  press_ui_select = Input::GetKeyDown(ui_select);
  press_ui_use = Input::GetKeyDown(ui_use);
  press_ui_cancel = Input::GetKeyDown(ui_cancel);

  move = keys;
  // Without a gamepad the arrows only navigate: they never turn anything.
  if (gamepad_controls) freelook = arrows;

  // One step per push: latched until the keys are let go.
  glm::vec2 menu_keys = keys + arrows;
  // Holding W gives one step, then zeros until the summed keys drop below 0.5; adding D meanwhile
  // gives no second step. The arrows also have a latch of their own, so a held W does not block a
  // ui_move step.
  if (!menu_moved && glm::length(menu_keys) > 0.5f) {
    menu_move = menu_keys;
    menu_moved = true;
  }
  if (glm::length(menu_keys) < 0.5f) menu_moved = false;
  if (!ui_moved && glm::length(arrows) > 0.5f) {
    ui_move = arrows;
    ui_moved = true;
  }
  if (glm::length(arrows) < 0.5f) ui_moved = false;

  if (gamepad_linked && gamepad_controls) {
    move += Call(gamepad_move);
    freelook += Call(gamepad_freelook);
    rotate_cam += Call(gamepad_camera).x;
    glm::vec2 dpad = Call(gamepad_dpad);
    ui_move += dpad; // every frame: the pad's own repeat decides the pace
    menu_move += Call(gamepad_menu) + dpad;
    press_action = press_action || Call(gamepad_action);
    press_attack = press_attack || Call(gamepad_attack);
    press_jump = press_jump || Call(gamepad_jump);
    press_craft = press_craft || Call(gamepad_craft);
    // Read into locals because each feeds two flags: the hook runs once a frame, and both flags
    // get the same answer.
    bool accept = Call(gamepad_accept);
    bool cancel = Call(gamepad_cancel);
    press_accept = press_accept || accept;
    press_cancel = press_cancel || cancel;
    press_pause = press_pause || Call(gamepad_pause);
    press_ui_select = press_ui_select || accept;
    press_ui_use = press_ui_use || Call(gamepad_use);
    press_ui_cancel = press_ui_cancel || cancel;
    if (gamepad_update) gamepad_update();
  }

  // Diagonals walk at the same speed as straight lines.
  move = ClampLength(move, 1.0f);
  freelook = ClampLength(freelook, 1.0f);
}

// ---- key bindings ----

const std::vector<PlayerControls::Binding>& PlayerControls::Bindings() {
  static const std::vector<Binding> bindings = {
      {"action_key", engine::TrMark("Use"), &PlayerControls::action_key},
      {"attack_key", engine::TrMark("Attack"), &PlayerControls::attack_key},
      {"jump_key", engine::TrMark("Jump"), &PlayerControls::jump_key},
      {"craft_key", engine::TrMark("Crafting"), &PlayerControls::craft_key},
      {"cam_rotate_left", engine::TrMark("Turn view left"), &PlayerControls::cam_rotate_left},
      {"cam_rotate_right", engine::TrMark("Turn view right"), &PlayerControls::cam_rotate_right},
      {"menu_pause", engine::TrMark("Pause"), &PlayerControls::menu_pause},
  };
  return bindings;
}

const PlayerControls::Binding* PlayerControls::FindBinding(std::string_view name) {
  for (const Binding& binding : Bindings())
    if (name == binding.name) return &binding;
  return nullptr;
}

namespace {
std::string BindingKey(std::string_view name) {
  return "key_" + std::string(name);
}
} // namespace

void PlayerControls::LoadBindings() {
  for (const Binding& binding : Bindings()) {
    std::string stored = engine::Prefs::GetString(BindingKey(binding.name));
    if (stored.empty()) continue;
    KeyCode key = engine::KeyFromName(stored);
    if (key == KeyCode::None) {
      engine::LogWarning("prefs.json: " + BindingKey(binding.name) + ": \"" + stored +
                         "\" is no key; the default stays");
      continue;
    }
    this->*binding.key = key;
  }
}

bool PlayerControls::SetBinding(std::string_view name, KeyCode key) {
  const Binding* binding = FindBinding(name);
  if (!binding || key == KeyCode::None) return false;
  KeyCode old = this->*binding->key;
  for (const Binding& other : Bindings()) {
    if (&other == binding || this->*other.key != key) continue;
    this->*other.key = old;
    engine::Prefs::SetString(BindingKey(other.name), engine::KeyName(old));
  }
  this->*binding->key = key;
  engine::Prefs::SetString(BindingKey(binding->name), engine::KeyName(key));
  return true;
}

KeyCode PlayerControls::GetBinding(std::string_view name) const {
  const Binding* binding = FindBinding(name);
  return binding ? this->*binding->key : KeyCode::None;
}

// ---- look-ups ----

PlayerControls* PlayerControls::Get(int player_id) {
  for (PlayerControls* controls : list_.All())
    if (controls->player_id == player_id) return controls;
  return nullptr;
}

PlayerControls* PlayerControls::GetFirst() {
  return control_first_.Get();
}

bool PlayerControls::IsAnyGamePad() {
  for (PlayerControls* controls : list_.All())
    if (controls->gamepad_controls) return true;
  return false;
}

bool PlayerControls::IsMoving() const {
  return glm::length(move) > 0.1f;
}

bool PlayerControls::IsUIPressAny() const {
  return glm::length(ui_move) > 0.5f;
}

bool PlayerControls::IsPressedByName(std::string_view name) {
  return Input::GetKeyDown(name);
}

} // namespace Furrowkin
