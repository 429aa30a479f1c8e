#pragma once
// The keyboard (and a gamepad, through hooks) of one player, read once per
// frame into what the rest of the game polls: a move vector, a look vector,
// camera turning, one-step menu and slot-panel navigation, and flags that
// are set on the frame a button went down and on no other.
//
// The flags and steps are computed at the start of the frame (the controls
// run before every gameplay component) and hold until the next frame, so
// every reader sees each press exactly once, whatever order it runs in.
//
// A gamepad integration drives a player by assigning the gamepad_* hooks and
// setting `gamepad_linked` and `gamepad_controls` (PlayerControlsGamepad does
// it for the engine's first connected pad).

#include "engine/core/component.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"
#include "engine/input/key_code.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

namespace Furrowkin {

class PlayerControls : public engine::Component {
public:
  // A hook returning a stick or a pair of axes this frame.
  using MoveAction = std::function<glm::vec2()>;
  // A hook returning whether a button went down this frame.
  using PressAction = std::function<bool()>;

  // Before the player character, the camera and the UI read the results.
  static constexpr int kExecutionOrder = -500;

  // ---- settings ----
  int player_id = 0;
  engine::KeyCode action_key = engine::KeyCode::Space;      // interact / confirm
  engine::KeyCode attack_key = engine::KeyCode::LeftShift;  // attack
  engine::KeyCode jump_key = engine::KeyCode::LeftControl;  // jump
  engine::KeyCode cam_rotate_left = engine::KeyCode::Q;     // held: turn the camera left
  engine::KeyCode cam_rotate_right = engine::KeyCode::E;    // held: turn the camera right
  engine::KeyCode craft_key = engine::KeyCode::C;           // open or close crafting
  engine::KeyCode ui_select = engine::KeyCode::Return;      // slot panels: select
  engine::KeyCode ui_use = engine::KeyCode::RightShift;     // slot panels: use
  engine::KeyCode ui_cancel = engine::KeyCode::Backspace;   // slot panels: cancel
  engine::KeyCode menu_accept = engine::KeyCode::Return;    // menus: press the button
  engine::KeyCode menu_cancel = engine::KeyCode::Backspace; // menus: back
  engine::KeyCode menu_pause = engine::KeyCode::Escape;     // pause menu

  bool gamepad_controls = false; // a gamepad drives this player (always off when created)
  bool gamepad_linked = false;   // the hooks below are assigned

  // ---- gamepad hooks (set by a gamepad integration, never by content) ----
  MoveAction gamepad_move, gamepad_freelook, gamepad_menu, gamepad_dpad, gamepad_camera;
  PressAction gamepad_pause, gamepad_action, gamepad_attack, gamepad_jump, gamepad_craft,
      gamepad_use, gamepad_accept, gamepad_cancel;
  std::function<void()> gamepad_update; // once per frame, after the hooks are read

  FK_REFLECT(PlayerControls)
  FK_FIELD(player_id)
  FK_FIELD(action_key)
  FK_FIELD(attack_key)
  FK_FIELD(jump_key)
  FK_FIELD(cam_rotate_left)
  FK_FIELD(cam_rotate_right)
  FK_FIELD(craft_key)
  FK_FIELD(ui_select)
  FK_FIELD(ui_use)
  FK_FIELD(ui_cancel)
  FK_FIELD(menu_accept)
  FK_FIELD(menu_cancel)
  FK_FIELD(menu_pause)
  FK_REFLECT_END

  // ---- lifecycle ----
  // Reads the player's key bindings (LoadBindings) after the content's.
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // ---- key bindings the player may change (the options screen) ----
  // Kept in the preferences as "key_" + name = the key's name ("key_jump_key":
  // "J"); a stored name that is no key keeps the content's key.
  struct Binding {
    const char* name;       // the field and the preference's suffix
    std::string_view label; // what the options screen and the HUD hints call it
    engine::KeyCode PlayerControls::*key;
  };
  static const std::vector<Binding>& Bindings();
  static const Binding* FindBinding(std::string_view name);
  void LoadBindings();
  // Sets the key now and stores it; false for an unknown binding or no key.
  // A key another binding had is swapped onto that binding, so no key does
  // two things.
  bool SetBinding(std::string_view name, engine::KeyCode key);
  engine::KeyCode GetBinding(std::string_view name) const;

  // ---- look-ups ----
  // The first live controls with this id, or nullptr.
  static PlayerControls* Get(int player_id);
  // The controls with the lowest id created so far (kept after removal,
  // reading empty once that object is gone).
  static PlayerControls* GetFirst();
  static const std::vector<PlayerControls*>& GetAll() { return list_.All(); }
  static bool IsAnyGamePad();

  // ---- this frame ----
  glm::vec2 GetMove() const { return move; }
  glm::vec2 GetFreelook() const { return freelook; }
  glm::vec2 GetUIMove() const { return ui_move; }
  glm::vec2 GetMenuMove() const { return menu_move; }
  float GetRotateCam() const { return rotate_cam; }
  bool IsGamePad() const { return gamepad_controls; }
  bool IsMoving() const;

  bool IsPressAction() const { return press_action; }
  bool IsPressAttack() const { return press_attack; }
  bool IsPressJump() const { return press_jump; }
  bool IsPressCraft() const { return press_craft; }
  bool IsPressMenuAccept() const { return press_accept; }
  bool IsPressMenuCancel() const { return press_cancel; }
  bool IsPressPause() const { return press_pause; }
  bool IsPressUISelect() const { return press_ui_select; }
  bool IsPressUIUse() const { return press_ui_use; }
  bool IsPressUICancel() const { return press_ui_cancel; }

  bool IsUIPressAny() const;
  bool IsUIPressLeft() const { return ui_move.x < -0.5f; }
  bool IsUIPressRight() const { return ui_move.x > 0.5f; }
  bool IsUIPressUp() const { return ui_move.y > 0.5f; }
  bool IsUIPressDown() const { return ui_move.y < -0.5f; }
  bool IsMenuPressLeft() const { return menu_move.x < -0.5f; }
  bool IsMenuPressRight() const { return menu_move.x > 0.5f; }
  bool IsMenuPressUp() const { return menu_move.y > 0.5f; }
  bool IsMenuPressDown() const { return menu_move.y < -0.5f; }
  // The key with this name ("1".."9", "0", "Space") went down this frame.
  static bool IsPressedByName(std::string_view name);

  // ---- per-frame results (recomputed every Update) ----
  glm::vec2 move{0.0f};     // length at most 1
  glm::vec2 freelook{0.0f}; // length at most 1
  glm::vec2 menu_move{0.0f};
  glm::vec2 ui_move{0.0f};
  bool menu_moved = false; // latched until the keys are let go
  bool ui_moved = false;
  float rotate_cam = 0.0f;
  bool press_action = false, press_attack = false, press_jump = false, press_craft = false;
  bool press_accept = false, press_cancel = false, press_pause = false;
  bool press_ui_select = false, press_ui_use = false, press_ui_cancel = false;

  // Reads the devices now (Update does; tests call it directly).
  void ReadInput();

private:
  static inline engine::InstanceList<PlayerControls> list_;
  static inline engine::Handle<PlayerControls> control_first_;
};

} // namespace Furrowkin
