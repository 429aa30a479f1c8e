#pragma once
// The places where the player side (character, controls, camera, joystick)
// calls into the subsystems built on top of it: the UI root and the HUD, the
// character's crafting and building, combat and hit points, attributes and
// bonuses, the inventory and the movement modes (jump, swim, climb, ride,
// hoe). Each subsystem fills its slots from its own source file, once:
//
//   static const bool kHooked = [] {
//     PlayerHooks::Get().is_dead = [](PlayerCharacter& c) { ... };
//     return true;
//   }();
//
// An empty slot answers the way a character without that piece behaves: no
// panel open, not dead, nothing to build, no attack, speed multiplier 1, and
// so on (the defaults are written next to each call in player_character.cpp).
//
// Hit-point targets (the Destructible component of an object) travel as
// engine::Component*, the Destructible itself.

#include <functional>
#include <glm/vec3.hpp>
#include <memory>

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace Furrowkin {

class ActionSleep;
class InventoryData;
class PlayerCharacter;
class SAction;
class Selectable;

// The slot selected in a player's HUD.
struct HudSelection {
  std::shared_ptr<InventoryData> inventory; // none without a HUD or a selection
  int slot = -1;
};

struct PlayerHooks {
  using CharacterTest = std::function<bool(PlayerCharacter&)>;
  using CharacterCall = std::function<void(PlayerCharacter&)>;
  using CharacterAt = std::function<void(PlayerCharacter&, glm::vec3 pos)>;
  using TargetTest = std::function<bool(PlayerCharacter&, engine::Component* destructible)>;

  // ---- UI root, HUD and menus ----
  std::function<bool()> is_blocking_panel_open; // a panel that takes the pointer and keys
  std::function<bool()> is_full_panel_open;     // pause, game over or shop
  std::function<bool()> is_build_mode;          // the first HUD places a construction
  // Key or gamepad navigation has a panel of this player focused.
  std::function<bool(int player_id)> is_panel_focused;
  std::function<HudSelection(int player_id)> selected_slot;
  // A progress ring made from the action-progress template starts counting.
  std::function<void(engine::GameObject& progress, float duration)> start_action_progress;

  // ---- crafting and building (the character's crafting component) ----
  CharacterTest is_placing;       // a construction follows the pointer
  CharacterTest is_build_clicked; // ... and its spot was clicked
  std::function<float(PlayerCharacter&)> build_range;
  CharacterTest can_build; // the placement is ready and may be built now
  CharacterCall build;     // builds the placement where it stands
  CharacterAt start_build_at;
  CharacterAt build_move_at;
  CharacterCall cancel_crafting;
  CharacterTest is_crafting;

  // ---- combat and hit points ----
  CharacterTest is_dead;
  CharacterCall kill;
  // The combat setting: 0 auto attack, 10 click to hit, 20 no attack.
  std::function<int(PlayerCharacter&)> attack_behavior;
  TargetTest can_attack;
  TargetTest can_auto_attack;
  TargetTest is_target_in_range;
  std::function<float(PlayerCharacter&)> attack_range;
  CharacterTest has_ranged_weapon;
  std::function<void(PlayerCharacter&, engine::Component* destructible)> do_attack;
  CharacterCall do_attack_no_target;
  // The hit points on a selectable's object, or nullptr.
  std::function<engine::Component*(Selectable&)> destructible_of;
  // The nearest hit-point object this character may attack by itself.
  std::function<engine::Component*(PlayerCharacter&, glm::vec3 pos, float range)>
      nearest_auto_attack;
  std::function<engine::GameObject*(engine::Component* destructible)> destructible_object;

  // ---- attributes and bonuses ----
  std::function<float(PlayerCharacter&)> speed_multiplier; // the attributes' factor
  std::function<float(PlayerCharacter&)> speed_bonus;      // SpeedBoost bonus total
  CharacterCall reset_day_attributes;                      // Health and Energy to start values

  // ---- inventory ----
  std::function<void(PlayerCharacter&, InventoryData* inventory, int slot)> drop_item;

  // ---- movement modes ----
  CharacterTest is_jumping;
  CharacterCall jump;
  CharacterTest is_swimming;
  std::function<float(PlayerCharacter&)> swim_speed;
  CharacterTest is_climbing;
  CharacterTest is_climb_moving;
  CharacterTest is_riding;
  std::function<glm::vec3(PlayerCharacter&)> mount_position;
  CharacterTest is_mount_moving;
  // The click fell through to the hoe: true when the hoe took it.
  std::function<bool(PlayerCharacter&, glm::vec3 pos)> hoe_click;

  // ---- actions ----
  std::function<bool(const SAction* action)> is_fishing_action;
  // The time speed multiplier of a sleep action (8 when empty).
  std::function<float(const ActionSleep& sleep)> sleep_speed_mult;

  static PlayerHooks& Get();
};

} // namespace Furrowkin
