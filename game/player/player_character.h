#pragma once
// The component on the player's avatar: the hub of the player side.
//
// It owns the body's movement (velocity, gravity, slopes, turning), the auto
// move that walks to a clicked point, object or enemy (along a navigation
// path when asked) and then uses, attacks or drops there, the busy state in
// which an action plays out, and sleeping. Every frame it reads its
// player's controls; the pointer controls send it clicks, holds and
// releases. It asks the pieces beside it on the avatar (attributes,
// inventory, combat, crafting and building, the hoe) by looking them up on its
// object, so that a character without one of them still walks.
//
// Several characters may exist, told apart by `player_id`; each reads the
// controls and the player record of its own id. The avatar needs a
// Rigidbody driven by velocity (gravity off, rotation frozen: the character
// falls and turns by itself) and a CapsuleCollider on the same object or a
// child. Its origin is at the feet.

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"
#include "engine/physics/layers.h"
#include "game/world/avatar.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class CapsuleCollider;
class GameObject;
class Rigidbody;
class Routine;
} // namespace engine

namespace Furrowkin {

class ActionSleep;
class GroupData;
class InventoryData;
class Mount;
class PlayerCharacterData;
class PlayerCharacterInventory;
enum class PlayerAttackBehavior : int32_t;
class SAction;
class Selectable;

// What a bed gives while the character sleeps in it: how much faster game
// time runs, and the attribute gains per game hour.
struct SleepEffect {
  float speed_mult = 8.0f;
  float hp = 0.0f;
  float energy = 0.0f;
  float hunger = 0.0f;
  float happiness = 0.0f;
};

// How a click or the action key reaches an object.
enum class PlayerInteractBehavior : int32_t {
  MoveAndInteract = 0, // walk to the object, then use or attack it
  InteractOnly = 10,   // never walk for an action; only act when in range
};
FK_ENUM(PlayerInteractBehavior, MoveAndInteract, InteractOnly)

class PlayerCharacter : public Avatar {
public:
  PlayerCharacter() : Avatar(this) {}

  // ---- Avatar ----
  int PlayerId() const override { return player_id; }
  float InteractRange() const override { return interact_range; }
  glm::vec3 Position() const override { return GetPosition(); }
  glm::vec3 Facing() const override { return GetFacing(); }
  glm::vec3 ColliderCenter() const override { return GetColliderCenter(); }
  bool UsesGamepad() const override;
  float BuildRangeBonus() const override;

  // ---- settings ----
  int player_id = 0;           // 0 or more; -1 means "no player" elsewhere
  bool move_enabled = true;    // master switch of movement and input
  float move_speed = 4.0f;     // m/s
  float move_accel = 8.0f;     // how fast the velocity follows the wanted one, per second
  float rotate_speed = 180.0f; // degrees per second
  float fall_speed = 20.0f;    // terminal fall, m/s
  float fall_gravity = 40.0f;  // how fast the fall approaches it, m/s^2
  float slope_angle_max = 45.0f;
  float moving_threshold = 0.15f;  // fraction of the move speed that counts as moving
  float ground_detect_dist = 0.1f; // reach of the ground rays below the capsule
  int ground_layer = engine::Layers::kAllLayers;
  bool use_navmesh = false; // auto moves follow a navigation path
  PlayerInteractBehavior interact_type = PlayerInteractBehavior::MoveAndInteract;
  float interact_range = 0.0f;  // added to every object's use range
  float interact_offset = 0.0f; // distance ahead of the character of its interact centre
  bool action_ui = false;       // a progress ring over cancellable actions

  FK_REFLECT(PlayerCharacter)
  FK_FIELD(player_id)
  FK_FIELD(move_enabled)
  FK_FIELD(move_speed)
  FK_FIELD(move_accel)
  FK_FIELD(rotate_speed)
  FK_FIELD(fall_speed)
  FK_FIELD(fall_gravity)
  FK_FIELD(slope_angle_max)
  FK_FIELD(moving_threshold)
  FK_FIELD(ground_detect_dist)
  FK_FIELD(ground_layer)
  FK_FIELD(use_navmesh)
  FK_FIELD(interact_type)
  FK_FIELD(interact_range)
  FK_FIELD(interact_offset)
  FK_FIELD(action_ui)
  FK_REFLECT_END

  // ---- events ----
  // (animation name, duration): the animation component plays it.
  engine::Event<const std::string&, float> onTriggerAnim;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // ---- look-ups ----
  // The first live character with this id, or nullptr.
  static PlayerCharacter* Get(int player_id);
  // The character with the lowest id among those created so far (it is not
  // replaced when it goes; reads nullptr then, until another is created).
  static PlayerCharacter* GetFirst();
  static const std::vector<PlayerCharacter*>& GetAll();
  // Strictly nearer than `range` and than every earlier character.
  static PlayerCharacter* GetNearest(glm::vec3 pos, float range);

  // ---- moving ----
  void MoveTo(glm::vec3 pos);
  // As MoveTo, keeping the timer and asking for no path (the held pointer).
  void UpdateMoveTo(glm::vec3 pos);
  void Interact(Selectable* select);
  void Interact(Selectable* select, glm::vec3 pos);
  void InteractMove(Selectable* select, glm::vec3 pos);
  void InteractDirect(Selectable* select, glm::vec3 pos);
  // The action key: the nearest usable object.
  void InteractWithNearest();
  void StopMove();
  void StopAutoMove();
  void PauseAutoMove();
  void ResumeAutoMove();
  // Remembers the HUD's selected slot, dropped on arrival.
  void AutoDropItem();
  void FaceTorward(glm::vec3 pos);
  void FaceDir(glm::vec3 dir);
  void FaceFront();
  // Body, object and the player record's position at once (scene start).
  void Teleport(glm::vec3 pos);
  void SetFallVect(glm::vec3 fall) { fall_vect = fall; }

  // ---- attacking (targets are Destructible components) ----
  void Attack();
  void AttackNearest();
  void AttackFront();
  void Attack(engine::Component* target);
  void AttackMove(engine::Component* target);
  void AttackTarget(engine::Component* target);
  void AttackDirect(engine::Component* target);
  void Kill();

  // ---- busy and animations ----
  // Plays `anim` facing `face_at` (the animation component listens).
  void TriggerAnim(const std::string& anim, glm::vec3 face_at, float duration = 0.0f);
  // Busy for `duration` engine seconds, then `callback`; not cancellable.
  void TriggerBusy(float duration, std::function<void()> callback = nullptr);
  void TriggerBusy(const SAction* action, float duration, std::function<void()> callback = nullptr);
  // The same, cancellable by the player (movement, a click); stops the
  // character, and shows a progress ring when `action_ui` is set.
  void TriggerProgressBusy(float duration, std::function<void()> callback = nullptr);
  void TriggerProgressBusy(const SAction* action, float duration,
                           std::function<void()> callback = nullptr);
  // A progress ring from the action-progress template over the character,
  // counting `duration` seconds (the ring reads it as it starts); none for
  // durations of 0.1 s or less or without the template.
  engine::GameObject* CreateActionProgress(float duration);
  float GetActionProgressDuration() const { return action_progress_duration; }
  // Ends a cancellable busy state without its callback.
  void CancelBusy();
  void SetBusy(bool busy);

  // ---- sleep ----
  // Lies down for `sleep` (the action that asked), with its effect.
  void Sleep(const ActionSleep* sleep, const SleepEffect& effect);
  void StopSleep();

  // ---- switches ----
  void EnableControls() { controls_enabled = true; }
  void DisableControls();
  void EnableMovement() { movement_enabled = true; }
  void DisableMovement();
  void EnableCollider();
  void DisableCollider();

  // ---- pointer and game events ----
  void OnClick(glm::vec3 pos, Selectable* select);
  void OnRightClick(glm::vec3 pos, Selectable* select);
  void OnMouseHold(glm::vec3 pos);
  void OnMouseRelease(glm::vec3 pos);
  void OnPause(bool paused);
  void OnNewDay();

  // ---- queries ----
  bool IsControlsEnabled() const;
  bool IsMovementEnabled() const;
  bool IsMoving() const;
  float GetMoveSpeed() const;
  // The horizontal movement's direction, scaled 0..1 of the move speed (animation).
  glm::vec3 GetMoveNormalized() const;
  glm::vec3 GetPosition() const;
  // GetPosition() moved `interact_offset` along the character's forward.
  glm::vec3 GetInteractCenter() const;
  glm::vec3 GetColliderCenter() const;
  float GetColliderRadius() const;
  float GetColliderHeightRadius() const;
  bool IsDead() const;
  bool IsSleeping() const { return is_sleep; }
  bool IsBusy() const { return is_busy; }
  const SAction* GetBusyAction() const { return busy_action; }
  bool CanCancelBusy() const { return can_cancel_action; }
  bool IsFishing() const;
  bool IsRiding() const;
  bool IsSwimming() const;
  bool IsClimbing() const;
  bool IsJumping() const;
  // The mount being ridden, or none.
  const Mount* RiddenMount() const;
  bool IsAutoMove() const { return auto_move; }
  bool IsGrounded() const { return is_grounded; }
  bool IsFronted() const { return is_fronted; }
  glm::vec3 GetMove() const { return move; }
  glm::vec3 GetFacing() const { return facing; }
  const ActionSleep* GetSleepTarget() const { return sleep_target; }
  const SleepEffect& GetSleepEffect() const { return sleep_effect; }
  engine::Component* GetAutoAttackTarget() const { return auto_move_attack.Get(); }
  Selectable* GetAutoSelectTarget() const;
  const std::shared_ptr<InventoryData>& GetAutoDropInventory() const {
    return auto_move_drop_inventory;
  }
  int GetAutoDropSlot() const { return auto_move_drop; }
  glm::vec3 GetAutoMoveTarget() const { return auto_move_pos; }
  // The corners of the path being walked (empty without one).
  const std::vector<glm::vec3>& GetPath() const { return nav_paths; }
  bool IsNearGroup(const GroupData* group) const;

  // ---- the player's record and siblings ----
  PlayerCharacterData* Data() const;
  PlayerCharacterData* SaveData() const { return Data(); }
  // The main and the equipment inventory ("player_" + id, "player_equip_" + id).
  std::shared_ptr<InventoryData> GetInventoryData() const;
  std::shared_ptr<InventoryData> GetEquipData() const;
  engine::Rigidbody* Body() const;
  engine::CapsuleCollider* Capsule() const;

  // ---- run-time state ----
  glm::vec3 move{0.0f}; // velocity sent to the body
  glm::vec3 facing{0.0f, 0.0f, 1.0f};
  glm::vec3 move_average{0.0f}; // smoothed displacement per step (stuck test)
  glm::vec3 prev_pos{0.0f};
  glm::vec3 fall_vect{0.0f};
  bool auto_move = false;
  glm::vec3 auto_move_pos{0.0f};
  glm::vec3 auto_move_pos_next{0.0f};
  float auto_move_timer = 0.0f;
  glm::vec3 ground_normal{0.0f, 1.0f, 0.0f};
  bool controls_enabled = true;
  bool movement_enabled = true;
  bool is_grounded = false;
  bool is_fronted = false;
  bool is_busy = false;
  bool is_sleep = false;
  glm::vec3 controls_move{0.0f};
  glm::vec3 controls_freelook{0.0f};
  bool can_cancel_action = false;
  std::vector<glm::vec3> nav_paths;
  int path_index = 0;
  bool calculating_path = false;
  bool path_found = false;

private:
  void ListenToWorld();
  PlayerCharacterInventory* InventoryFor(const PlayerCharacter* character);
  void UpdateAutoMoveEnd();
  void UpdateControls();
  void FollowTarget();
  void DetectGround();
  void DetectFront();
  glm::vec3 FindMovementDirection(float step);
  glm::vec3 FindFacingDirection() const;
  void TurnTowardFacing(float step);
  void DetectStuck(float step);
  void StartAutoMove(glm::vec3 pos);
  void CalculateNavmesh();
  void StartBusy(const SAction* action, float duration, std::function<void()> callback,
                 bool cancellable);
  void EndBusy();
  static engine::Routine BusyRoutine(PlayerCharacter* character, float duration,
                                     std::function<void()> callback);
  engine::GameObject* FollowedObject() const;
  PlayerAttackBehavior AttackBehavior() const;
  bool CanAttack(engine::Component* target) const;
  bool CanAutoAttack(engine::Component* target) const;

  engine::Handle<engine::Rigidbody> body_;
  engine::Handle<engine::CapsuleCollider> capsule_;
  engine::Handle<Selectable> auto_move_target;
  engine::Handle<engine::Component> auto_move_attack;
  int auto_move_drop = -1;
  std::shared_ptr<InventoryData> auto_move_drop_inventory;
  const SAction* busy_action = nullptr;
  const ActionSleep* sleep_target = nullptr;
  SleepEffect sleep_effect;
  uint64_t action_routine = 0;
  engine::Handle<engine::GameObject> action_progress;
  float action_progress_duration = 0.0f;
  bool joystick_active = false;

  static inline engine::InstanceList<PlayerCharacter> players_list;
  static inline engine::Handle<PlayerCharacter> player_first;
  static inline int player_first_id = 0;
};

} // namespace Furrowkin
