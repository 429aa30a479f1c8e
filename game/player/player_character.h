#pragma once
// The component on the player's avatar: the hub of the player side.
//
// It owns the physical movement of the body (velocity, gravity, slopes,
// turning), the auto move that walks the character to a clicked point,
// object or enemy (optionally along a navigation-mesh path) and then uses,
// attacks or drops there, the busy state during which an action plays out,
// and sleeping. It reads the controls of its own player id every frame and
// the pointer's click, hold and release events, and reaches the pieces built
// on top of it (attributes, inventory, combat, crafting, movement modes, the
// HUD) through PlayerHooks. Several characters may exist at once, told apart
// by `player_id`.

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"
#include "engine/physics/layers.h"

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
class PlayerCharacterData;
class SAction;
class Selectable;

// How a click or the action key reaches an object.
enum class PlayerInteractBehavior : int32_t {
  MoveAndInteract = 0, // walk to the object, then use it or attack it
  InteractOnly = 10,   // never walk for an action; use or attack only in range
};
FK_ENUM(PlayerInteractBehavior, MoveAndInteract, InteractOnly)

class PlayerCharacter : public engine::Component {
public:
  // ---- settings ----
  int player_id = 0;           // which player this is (0 or more)
  bool move_enabled = true;    // master switch of movement and input
  float move_speed = 4.0f;     // m/s
  float move_accel = 8.0f;     // blend factor per second toward the wanted velocity
  float rotate_speed = 180.0f; // degrees per second
  float fall_speed = 20.0f;    // terminal fall, m/s
  float fall_gravity = 40.0f;  // m/s2 toward the terminal fall
  float slope_angle_max = 45.0f;
  float moving_threshold = 0.15f; // fraction of the move speed that counts as moving
  float ground_detect_dist = 0.1f;
  int ground_layer = engine::Layers::kAllLayers;
  bool use_navmesh = false;
  PlayerInteractBehavior interact_type = PlayerInteractBehavior::MoveAndInteract;
  float interact_range = 0.0f;  // added to every object's use range
  float interact_offset = 0.0f; // distance ahead of the character of its interact centre
  bool action_ui = false;       // a progress ring during cancellable actions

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
  engine::Event<const std::string&, float> onTriggerAnim; // anim, duration

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // ---- moving ----
  void MoveTo(glm::vec3 pos);
  // As MoveTo, keeping the timer and requesting no path (pointer held).
  void UpdateMoveTo(glm::vec3 pos);
  void Interact(Selectable* select);
  void Interact(Selectable* select, glm::vec3 pos);
  void InteractMove(Selectable* select, glm::vec3 pos);
  void InteractDirect(Selectable* select, glm::vec3 pos);
  // The action key: the nearest object to use.
  void InteractWithNearest();
  void StopMove();
  void StopAutoMove();
  void PauseAutoMove();
  void ResumeAutoMove();
  // Records the HUD's selected slot as the one to drop on arrival.
  void AutoDropItem();
  void FaceTorward(glm::vec3 pos);
  void FaceDir(glm::vec3 dir);
  void FaceFront();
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
  void TriggerAnim(const std::string& anim, glm::vec3 face_at, float duration = 0.0f);
  // Busy for `duration` seconds of engine time, not cancellable; then the callback.
  void TriggerBusy(float duration, std::function<void()> callback = nullptr);
  void TriggerBusy(const SAction* action, float duration, std::function<void()> callback = nullptr);
  // Busy and cancellable by the player, with a progress ring when enabled.
  void TriggerProgressBusy(float duration, std::function<void()> callback = nullptr);
  void TriggerProgressBusy(const SAction* action, float duration,
                           std::function<void()> callback = nullptr);
  // Ends a cancellable busy state without its callback.
  void CancelBusy();
  void SetBusy(bool busy);

  // ---- sleep ----
  void Sleep(const ActionSleep* sleep);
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
  bool IsFishing() const;
  bool IsRiding() const;
  bool IsSwimming() const;
  bool IsClimbing() const;
  bool IsJumping() const;
  bool IsAutoMove() const { return auto_move; }
  bool IsGrounded() const { return is_grounded; }
  bool IsFronted() const { return is_fronted; }
  glm::vec3 GetMove() const { return move; }
  glm::vec3 GetFacing() const { return facing; }
  const ActionSleep* GetSleepTarget() const { return sleep_target; }
  engine::Component* GetAutoAttackTarget() const { return auto_move_attack.Get(); }
  Selectable* GetAutoSelectTarget() const;
  const std::shared_ptr<InventoryData>& GetAutoDropInventory() const {
    return auto_move_drop_inventory;
  }
  glm::vec3 GetAutoMoveTarget() const { return auto_move_pos; }
  // The nearest object of the group is within its use range.
  bool IsNearGroup(const GroupData* group) const;
  engine::Rigidbody* Body() const;
  engine::CapsuleCollider* Capsule() const;

  // ---- the player's record ----
  PlayerCharacterData* Data() const;
  PlayerCharacterData* SaveData() const { return Data(); }
  std::shared_ptr<InventoryData> GetInventoryData() const;
  std::shared_ptr<InventoryData> GetEquipData() const;

  // ---- look-ups ----
  // The first live character with this id, or nullptr.
  static PlayerCharacter* Get(int player_id);
  // The character with the lowest id among those created so far (it is not
  // replaced when it goes; reads nullptr then).
  static PlayerCharacter* GetFirst();
  static const std::vector<PlayerCharacter*>& GetAll();
  // Strictly nearer than `range` and than every earlier character.
  static PlayerCharacter* GetNearest(glm::vec3 pos, float range);

  // ---- run-time state ----
  glm::vec3 move{0.0f};         // velocity sent to the body
  glm::vec3 facing{0.0f, 0.0f, 1.0f}; // wanted facing, horizontal
  glm::vec3 move_average{0.0f}; // smoothed displacement per step (stuck test)
  glm::vec3 prev_pos{0.0f};
  glm::vec3 fall_vect{0.0f};
  bool auto_move = false;
  glm::vec3 auto_move_pos{0.0f};
  glm::vec3 auto_move_pos_next{0.0f};
  engine::Handle<Selectable> auto_move_target;
  engine::Handle<engine::Component> auto_move_attack;
  int auto_move_drop = -1;
  std::shared_ptr<InventoryData> auto_move_drop_inventory;
  float auto_move_timer = 0.0f;
  glm::vec3 ground_normal{0.0f, 1.0f, 0.0f};
  bool controls_enabled = true;
  bool movement_enabled = true;
  bool is_grounded = false;
  bool is_fronted = false;
  bool is_busy = false;
  bool is_sleep = false;
  bool joystick_active = false;
  glm::vec3 controls_move{0.0f};
  glm::vec3 controls_freelook{0.0f};
  const ActionSleep* sleep_target = nullptr;
  uint64_t action_routine = 0;
  engine::Handle<engine::GameObject> action_progress;
  const SAction* busy_action = nullptr;
  bool can_cancel_action = false;
  std::vector<glm::vec3> nav_paths;
  int path_index = 0;
  bool calculating_path = false;
  bool path_found = false;

private:
  void UpdateAutoMoveEnd();
  void UpdateControls();
  void FollowTarget();
  engine::GameObject* FollowedObject() const;
  void DetectGround();
  void DetectFront();
  glm::vec3 FindMovementDirection(float step);
  glm::vec3 FindFacingDirection() const;
  void TurnTowardFacing(float step);
  void DetectStuck(float step);
  void StartAutoMove(glm::vec3 pos);
  void CalculateNavmesh();
  int AttackBehavior() const;
  void StartBusy(const SAction* action, float duration, std::function<void()> callback,
                 bool cancellable);
  static engine::Routine BusyRoutine(PlayerCharacter* character, float duration,
                                     std::function<void()> callback);
  void EndBusy();

  engine::Handle<engine::Rigidbody> body_;
  engine::Handle<engine::CapsuleCollider> capsule_;

  static inline engine::InstanceList<PlayerCharacter> players_list;
  static inline engine::Handle<PlayerCharacter> player_first;
  static inline int player_first_id = 0;
};

} // namespace Furrowkin
