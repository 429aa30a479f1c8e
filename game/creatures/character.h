#pragma once
// The one mover shared by every creature that is not the player: livestock,
// wild animals, birds, pets and mounts.
//
// It owns the creature's body and turns orders (walk to a point, walk
// straight at one, follow an object, run away from it, attack a destructible
// or the player) into a velocity and a facing every physics step. It looks
// for the ground under the creature and for obstacles ahead of it, steers
// around them or along a navigation-mesh path, notices when it is stuck,
// runs timed melee or ranged strikes and freezes when it dies. Its place is
// written into the world-state record every frame, so a save always holds
// where it stands. The behaviour components (livestock, wild animals, pets)
// decide what to do; this one moves and strikes.
//
// Path planning is rationed: a creature asks for a new path only when its
// goal moved more than `replan_distance` from the goal of the path it has, or
// when it is stuck, and never more often than every `navmesh_interval`
// seconds; all creatures together ask for at most kPathBudgetPerFrame paths
// a frame. A request that has to wait is kept and served once it may run.
//
// Without a Rigidbody on its object the creature moves its transform itself
// (a decoration or a creature far from any physics).

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"
#include "game/world/craftable.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
class GameObject;
class Rigidbody;
class Template;
class Transform;
} // namespace engine

namespace Furrowkin {

class Buildable;
class CharacterData;
class Destructible;
class GroupData;
class PlayerCharacter;
class SceneObjectData;
class SpawnedData;
class Selectable;
class TrainedCharacterData;
class UniqueID;
class Zone;

class Character : public Craftable {
public:
  // Paths planned by all creatures together in one frame.
  static constexpr int kPathBudgetPerFrame = 6;

  // ---- settings ----
  const CharacterData* data = nullptr;
  bool move_enabled = true;
  float move_speed = 2.0f;         // units per second
  float rotate_speed = 250.0f;     // degrees per second
  float moving_threshold = 0.15f;  // moving above this speed; twice it is the arrival distance
  bool avoid_obstacles = true;     // steer around obstacles seen ahead
  bool use_navmesh = false;        // follow navigation-mesh paths
  float fall_speed = 20.0f;        // below 0.01 the creature ignores ground and slopes
  float slope_angle_max = 45.0f;   // degrees
  float ground_detect_dist = 0.1f; // below the body's bottom
  int ground_layer = -1;           // layer mask
  float ground_refresh_rate = 0.2f;

  bool attack_enabled = true;
  int attack_damage = 10;
  float attack_range = 1.0f; // added to the target's hit_range
  float attack_cooldown = 3.0f;
  float attack_windup = 0.5f;   // from strike start to the hit
  float attack_duration = 1.0f; // from strike start to its end
  std::string attack_audio;     // sound path
  const engine::Template* projectile_prefab = nullptr;
  engine::Handle<engine::GameObject> projectile_spawn; // none: 2 units above the creature

  float follow_distance = 3.0f;
  // Path rationing (see the top of this file).
  float replan_distance = 1.0f;
  float navmesh_interval = 0.5f;

  FK_REFLECT_DERIVED(Character, Craftable)
  FK_FIELD(data)
  FK_FIELD(move_enabled)
  FK_FIELD(move_speed)
  FK_FIELD(rotate_speed)
  FK_FIELD(moving_threshold)
  FK_FIELD(avoid_obstacles)
  FK_FIELD(use_navmesh)
  FK_FIELD(fall_speed)
  FK_FIELD(slope_angle_max)
  FK_FIELD(ground_detect_dist)
  FK_FIELD(ground_layer)
  FK_FIELD(ground_refresh_rate)
  FK_FIELD(attack_enabled)
  FK_FIELD(attack_damage)
  FK_FIELD(attack_range)
  FK_FIELD(attack_cooldown)
  FK_FIELD(attack_windup)
  FK_FIELD(attack_duration)
  FK_FIELD(attack_audio)
  FK_FIELD(projectile_prefab)
  FK_FIELD(projectile_spawn)
  FK_FIELD(follow_distance)
  FK_FIELD(replan_distance)
  FK_FIELD(navmesh_interval)
  FK_REFLECT_END

  // ---- events ----
  engine::Event<> onAttack;  // a strike starts
  engine::Event<> onDamaged; // its hit points took damage
  engine::Event<> onDeath;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  // Switched off (far from the camera): the body must not drift on.
  void OnDisable() override;
  void OnDestroy() override;

  const CraftData* GetCraftData() const override;

  // ---- orders (each replaces the previous one) ----
  void MoveTo(glm::vec3 pos);
  // Straight at `pos`: no path, no avoidance.
  void DirectMoveTo(glm::vec3 pos);
  void DirectMoveToward(glm::vec3 dir);
  void Follow(engine::GameObject* target);
  void Escape(engine::GameObject* target);
  void Attack(PlayerCharacter* player);
  void Attack(Destructible* target);
  void Stop();
  // Stands still but keeps its target.
  void StopMove();
  void FaceTorward(glm::vec3 pos);
  void Kill();
  // Alive and physical again after a death or a ride.
  void Reset();

  // ---- queries ----
  bool IsMoving() const;
  bool IsTryMoving() const { return is_moving; }
  bool HasReachedMoveTarget() const;
  bool HasReachedMoveTarget(float distance) const;
  bool HasTarget() const { return target.Get() != nullptr; }
  bool HasAttackTarget() const;
  engine::GameObject* GetAttackTarget() const;
  float GetAttackTargetHitRange() const;
  // Has an attack target within reach (not whether a strike runs).
  bool IsAttacking() const;
  bool IsStriking() const { return is_attacking; }
  bool IsBuilt() const;
  bool IsDead() const;
  glm::vec3 GetMove() const { return moving; }
  glm::vec3 GetFacing() const { return facing; }
  glm::vec3 GetMoveTarget() const { return move_target; }
  bool IsGrounded() const { return is_grounded; }
  bool IsFronted() const { return is_fronted; }
  bool IsFrontedLeft() const { return is_fronted_left; }
  bool IsFrontedRight() const { return is_fronted_right; }
  bool IsStuck() const { return is_stuck; }
  bool IsFollowingPath() const { return follow_path; }
  const std::vector<glm::vec3>& GetPath() const { return nav_paths; }
  // How many paths this creature asked the navigation mesh for.
  int GetPathRequestCount() const { return path_request_count; }
  bool HasUID() const;
  std::string GetUID() const;
  std::string GetSubUID(const std::string& tag) const;
  bool HasGroup(const GroupData* group) const;
  Selectable* GetSelectable() const;
  Destructible* GetDestructible() const;
  Buildable* GetBuildable() const;
  engine::Rigidbody* GetRigidbody() const;
  // Its trained-character record, or none (a creature placed by the scene).
  std::shared_ptr<TrainedCharacterData> SaveData() const;
  glm::vec3 GetProjectileSpawnPos() const;

  // ---- class-wide ----
  static Character* GetNearest(glm::vec3 pos, float range);
  static int CountInRange(glm::vec3 pos, float range);
  static int CountInRange(const CharacterData* data, glm::vec3 pos, float range);
  static int CountInRegion(const CharacterData* data, const Zone* zone);
  static std::vector<Character*> GetAllOf(const CharacterData* data);
  static Character* GetByUID(const std::string& uid);
  static const std::vector<Character*>& GetAll() { return character_list.All(); }

  // ---- making creatures ----
  // Re-creates the trained creature recorded under `uid` when it belongs to
  // the current scene; nullptr otherwise.
  static Character* Spawn(const std::string& uid, engine::Transform* parent);
  // A placement preview; it gets its record and identifier when built.
  static Character* CreateBuildMode(const CharacterData* data, glm::vec3 pos);
  // A creature recorded at once.
  static Character* Create(const CharacterData* data, glm::vec3 pos);
  static Character* Create(const CharacterData* data, glm::vec3 pos, glm::quat rot);

  // ---- run-time state ----
  bool was_spawned = false; // created by code or restored from the record
  engine::Handle<engine::Rigidbody> rigid;
  engine::Handle<Selectable> selectable;
  engine::Handle<Destructible> destruct;
  engine::Handle<Buildable> buildable;
  engine::Handle<UniqueID> unique_id;
  engine::Handle<engine::Animator> animator; // of its model, may be absent
  std::vector<engine::Handle<engine::Collider>> colliders;
  glm::vec3 bounds_extent{0.5f};
  glm::vec3 bounds_center_offset{0.0f};
  std::string current_scene;

  glm::vec3 moving{0.0f};
  glm::vec3 facing{0.0f, 0.0f, 1.0f};
  engine::Handle<engine::GameObject> target;
  engine::Handle<Destructible> attack_target;
  engine::Handle<PlayerCharacter> attack_player;
  glm::vec3 move_target{0.0f};
  glm::vec3 move_target_avoid{0.0f};
  glm::vec3 move_average{0.0f};
  glm::vec3 prev_pos{0.0f};
  float stuck_timer = 0.0f;
  float attack_timer = 0.0f;

  bool is_moving = false;
  bool is_escaping = false;
  bool is_attacking = false; // a strike runs
  bool is_stuck = false;
  bool attack_hit = false;
  bool direct_move = false;
  bool is_grounded = false;
  bool is_fronted = false;
  bool is_fronted_center = false;
  bool is_fronted_left = false;
  bool is_fronted_right = false;
  float front_dist = 0.0f;
  glm::vec3 ground_normal{0.0f, 1.0f, 0.0f};
  float grounded_dist = 0.0f;
  float grounded_dist_average = 0.0f;
  float avoid_angle = 0.0f;
  float avoid_side = 1.0f;

  std::vector<glm::vec3> nav_paths;
  glm::vec3 path_destination{0.0f};
  int path_index = 0;
  bool follow_path = false;
  bool calculating_path = false;
  bool path_wanted = false; // a request waits for the interval or the frame's budget
  int path_request_count = 0;
  float navmesh_timer = 0.0f;
  float ground_refesh_timer = 0.0f;

private:
  // ---- per frame ----
  void UpdateFollow();
  void UpdateAttack();
  void UpdateAvoid();
  void SaveCurrentPlace();
  // ---- per physics step ----
  void UpdateMoveTarget();
  glm::vec3 FindMoveDirection() const;
  void ApplyMove(float step);
  // ---- detection ----
  void DetectGround();
  void DetectFronted();
  // ---- paths ----
  void CalculateNavmesh();
  void TryCalculateNavmesh();
  void FinishCalculateNavmesh(bool success, const std::vector<glm::vec3>& path);
  bool PathGoalMoved() const;
  // ---- strikes ----
  void StartStrike();
  void DoAttackStrike();
  // ---- events ----
  void OnDamaged();
  void OnDeath();
  void OnRemove();
  void OnBuild();

  void StartOrder(glm::vec3 goal, engine::GameObject* followed, bool escaping, bool direct);
  glm::vec3 Position() const;
  void SetBodyVelocity(glm::vec3 velocity);
  bool IsPaused() const;
  bool IsBuilding() const;

  bool removed_handled_ = false;
  std::shared_ptr<TrainedCharacterData> trained_; // cached record entries, per record
  std::shared_ptr<SpawnedData> spawned_;
  std::shared_ptr<SceneObjectData> scene_object_;
  uint64_t record_serial_ = 0;
  std::string record_uid_;
  glm::vec3 saved_pos_{0.0f}; // what was last written there
  glm::quat saved_rot_{1.0f, 0.0f, 0.0f, 0.0f};
  bool saved_once_ = false;

  static inline engine::InstanceList<Character> character_list;
  static inline uint64_t budget_frame_ = ~uint64_t(0);
  static inline int budget_used_ = 0;
};

} // namespace Furrowkin
