#include "game/creatures/character.h"

#include "engine/content/template.h"
#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "game/core/nav_mesh_tool.h"
#include "game/core/physics_tool.h"
#include "game/core/player_data.h"
#include "game/core/scene_nav.h"
#include "game/core/scene_restorers.h"
#include "game/core/the_audio.h"
#include "game/core/the_game.h"
#include "game/core/unique_id.h"
#include "game/data/character_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_combat.h"
#include "game/player/projectile.h"
#include "game/world/buildable.h"
#include "game/world/destructible.h"
#include "game/world/selectable.h"
#include "game/world/zone.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(Character)

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kEpsilon = 0.00001f;
constexpr int kNavAreaMask = 1;
constexpr float kProjectileHeight = 2.0f;
constexpr float kProjectileAim = 1.5f;
constexpr float kAttackSoundRange = 20.0f;
constexpr float kRestingRefreshFactor = 10.0f;

glm::vec3 Flat(glm::vec3 v) {
  return glm::vec3(v.x, 0.0f, v.z);
}

float FlatDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(Flat(a - b));
}

glm::vec3 SafeNormalize(glm::vec3 v) {
  float length = glm::length(v);
  return length < kEpsilon ? glm::vec3(0.0f) : v / length;
}

// `v` turned by `degrees` about the vertical axis.
glm::vec3 RotateY(glm::vec3 v, float degrees) {
  return engine::mathf::AngleAxis(degrees, kUp) * v;
}

glm::quat Behind() {
  return engine::mathf::Euler(0.0f, 180.0f, 0.0f);
}

FK_SCENE_RESTORER(
    Characters, "Character",
    [](const std::string& uid, engine::Transform* parent) { Character::Spawn(uid, parent); },
    nullptr);

engine::GameObject* ObjectOf(Character* character) {
  return character ? &character->gameObject() : nullptr;
}

[[maybe_unused]] const bool kMakerRegistered = Craftable::RegisterMaker(
    CraftableKind::Character,
    {"Character",
     [](const CraftData* data, glm::vec3 pos, int) {
       return ObjectOf(Character::Create(dynamic_cast<const CharacterData*>(data), pos));
     },
     [](const CraftData* data, glm::vec3 pos) {
       return ObjectOf(Character::CreateBuildMode(dynamic_cast<const CharacterData*>(data), pos));
     }});

} // namespace

// ---- lifecycle ----

void Character::Awake() {
  Craftable::Awake();
  character_list.Add(this);
  engine::GameObject& object = gameObject();
  rigid = engine::Handle<engine::Rigidbody>(object.GetComponent<engine::Rigidbody>());
  selectable = engine::Handle<Selectable>(object.GetComponent<Selectable>());
  destruct = engine::Handle<Destructible>(object.GetComponent<Destructible>());
  buildable = engine::Handle<Buildable>(object.GetComponent<Buildable>());
  unique_id = engine::Handle<UniqueID>(object.GetComponent<UniqueID>());
  animator = engine::Handle<engine::Animator>(object.GetComponentInChildren<engine::Animator>());
  colliders.clear();
  for (engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>(true))
    colliders.emplace_back(collider);

  avoid_side = engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
  facing = SafeNormalize(Flat(transform().Forward()));
  if (glm::length(facing) < 0.5f) facing = glm::vec3(0.0f, 0.0f, 1.0f);
  use_navmesh = use_navmesh && move_enabled;
  current_scene = SceneNav::GetCurrentScene();
  move_target = move_target_avoid = prev_pos = transform().Position();
  // Staggered, so that a herd does not look at the ground in the same frame.
  ground_refesh_timer = engine::Random::Range(0.0f, ground_refresh_rate);
  navmesh_timer = navmesh_interval; // the first order may plan at once

  if (Destructible* destructible = destruct.Get()) {
    destructible->onDamaged.AddListener(this, [this] { OnDamaged(); });
    destructible->onDeath.AddListener(this, [this] { OnDeath(); });
  }
  if (Selectable* select = selectable.Get())
    select->onDestroy.AddListener(this, [this] { OnRemove(); });
  if (Buildable* build = buildable.Get()) build->onBuild.AddListener(this, [this] { OnBuild(); });

  // The largest collider gives the body's size for the ground and obstacle tests.
  float best = -1.0f;
  glm::vec3 position = transform().Position();
  for (const auto& handle : colliders) {
    const engine::Collider* collider = handle.Get();
    if (!collider || collider->IsTrigger()) continue;
    engine::Bounds bounds = collider->WorldBounds();
    float size = glm::length(bounds.extents);
    if (size > best) {
      best = size;
      bounds_extent = bounds.extents;
      bounds_center_offset = bounds.center - position;
    }
  }
}

void Character::Start() {
  PlayerData* record = PlayerData::Get();
  if (!was_spawned && record && HasUID() && record->IsObjectRemoved(GetUID())) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  if (record && HasUID() && !SaveData()) {
    std::shared_ptr<SceneObjectData> saved = record->GetSceneObject(GetUID());
    if (saved && saved->scene == current_scene) {
      glm::vec3 pos = saved->pos;
      glm::quat rot = saved->rot;
      transform().SetPositionAndRotation(pos, rot);
      if (engine::Rigidbody* body = rigid.Get()) {
        body->SetPosition(pos);
        body->SetRotation(rot);
      }
      facing = SafeNormalize(Flat(rot * glm::vec3(0.0f, 0.0f, 1.0f)));
      move_target = move_target_avoid = prev_pos = pos;
    }
  }
  DetectGround();
}

void Character::OnDisable() {
  moving = glm::vec3(0.0f);
  if (engine::Rigidbody* body = rigid.Get(); body && !body->IsKinematic())
    body->SetVelocity(glm::vec3(0.0f));
}

void Character::OnDestroy() {
  character_list.Remove(this);
  Craftable::OnDestroy();
}

const CraftData* Character::GetCraftData() const {
  return data;
}

bool Character::IsPaused() const {
  const TheGame* game = TheGame::Get();
  return game && game->IsPaused();
}

bool Character::IsBuilding() const {
  const Buildable* build = buildable.Get();
  return build && build->IsBuilding();
}

glm::vec3 Character::Position() const {
  return transform().Position();
}

void Character::SetBodyVelocity(glm::vec3 velocity) {
  if (engine::Rigidbody* body = rigid.Get()) {
    // A resting body left alone may sleep; waking it for a zero costs a step.
    if (velocity == glm::vec3(0.0f) && body->Velocity() == glm::vec3(0.0f)) return;
    body->SetVelocity(velocity);
  }
}

void Character::Update() {
  if (IsPaused() || IsDead() || IsBuilding()) return;
  float delta = engine::Time::DeltaTime();
  attack_timer += delta;
  navmesh_timer += delta;
  ground_refesh_timer += delta;
  // A creature standing on the ground looks at it less often and ahead of
  // itself not at all: a herd at rest costs few ray casts.
  bool resting = !is_moving && is_grounded && glm::length(moving) < kEpsilon;
  float refresh = resting ? ground_refresh_rate * kRestingRefreshFactor : ground_refresh_rate;
  if (ground_refesh_timer > refresh) {
    ground_refesh_timer = engine::Random::Range(-0.02f, 0.02f);
    DetectGround();
    if (!resting) DetectFronted();
  }

  SaveCurrentPlace();
  // The model's gait follows the speed (animals without a behaviour of
  // their own still walk with their legs).
  if (engine::Animator* anim = animator.Get())
    anim->SetFloat("Speed", move_speed > 0.0f ? glm::length(Flat(moving)) / move_speed : 0.0f);

  if (is_moving && !HasTarget() && HasReachedMoveTarget(moving_threshold * 2.0f)) Stop();

  UpdateFollow();
  UpdateAttack();
  UpdateAvoid();
  if (path_wanted) TryCalculateNavmesh();
}

// The record always holds where the creature stands: its trained-character
// entry, the entry of a spawner that made it, or the scene-object entry of a
// creature the scene placed.
void Character::SaveCurrentPlace() {
  PlayerData* record = PlayerData::Get();
  if (!record || !HasUID()) return;
  const std::string& uid = unique_id.Get()->unique_id;
  if (record->Serial() != record_serial_ || uid != record_uid_) {
    record_serial_ = record->Serial();
    record_uid_ = uid;
    saved_once_ = false;
    trained_.reset();
    spawned_.reset();
    scene_object_.reset();
  }
  if (!trained_ && !spawned_ && !scene_object_) {
    trained_ = record->GetCharacter(uid);
    if (!trained_) spawned_ = record->GetSpawnedObject(uid);
    if (!trained_ && !spawned_) scene_object_ = record->GetOrCreateSceneObject(uid, current_scene);
  }
  glm::vec3 position = Position();
  glm::quat rotation = transform().Rotation();
  if (position == saved_pos_ && rotation == saved_rot_ && saved_once_) return;
  saved_pos_ = position;
  saved_rot_ = rotation;
  saved_once_ = true;
  Vector3Data pos(position);
  QuaternionData rot(rotation);
  if (trained_) {
    trained_->scene = current_scene;
    trained_->pos = pos;
    trained_->rot = rot;
  } else if (spawned_) {
    spawned_->pos = pos;
    spawned_->rot = rot;
  } else if (scene_object_) {
    scene_object_->scene = current_scene;
    scene_object_->pos = pos;
    scene_object_->rot = rot;
  }
}

void Character::FixedUpdate() {
  if (IsPaused() || !move_enabled || IsDead() || IsBuilding()) return;
  float step = engine::Time::FixedDeltaTime();
  UpdateMoveTarget();
  ApplyMove(step);
}

void Character::ApplyMove(float step) {
  glm::vec3 dir = FindMoveDirection();
  moving = glm::mix(moving, dir, engine::mathf::Clamp01(10.0f * step));
  if (glm::length(moving) < kEpsilon && dir == glm::vec3(0.0f)) moving = glm::vec3(0.0f);
  engine::Rigidbody* body = rigid.Get();
  if (body && !body->IsKinematic()) {
    SetBodyVelocity(moving);
  } else if (moving != glm::vec3(0.0f)) {
    transform().SetPosition(Position() + moving * step);
  }

  if (IsMoving()) facing = SafeNormalize(Flat(moving));

  if (glm::length(facing) > 0.5f) {
    glm::quat current = transform().Rotation();
    glm::quat wanted = engine::mathf::LookRotation(facing, kUp);
    if (engine::mathf::Angle(current, wanted) > 0.01f) {
      glm::quat turned = engine::mathf::RotateTowards(current, wanted, rotate_speed * step);
      if (body && !body->IsKinematic())
        body->SetRotation(turned);
      else
        transform().SetRotation(turned);
    }
  }

  if (is_grounded)
    grounded_dist_average =
        engine::mathf::MoveTowards(grounded_dist_average, grounded_dist, 5.0f * step);

  // Stuck: trying to move but hardly getting anywhere for half a second.
  glm::vec3 position = Position();
  move_average = engine::mathf::MoveTowards(move_average, position - prev_pos, 2.0f * step);
  prev_pos = position;
  if (is_moving && glm::length(move_average) < move_speed * step * 0.25f)
    stuck_timer += step;
  else
    stuck_timer = std::max(stuck_timer - step, 0.0f);
  bool was_stuck = is_stuck;
  is_stuck = is_moving && stuck_timer > 0.5f;
  // A stuck creature plans afresh (once the interval allows).
  if (is_stuck && !was_stuck && use_navmesh && !direct_move) path_wanted = true;
}

// ---- orders ----

// What every order sets: the goal, what to keep an eye on (none for a
// point), and whether it runs away or walks straight without a path.
void Character::StartOrder(glm::vec3 goal, engine::GameObject* followed, bool escaping,
                           bool direct) {
  move_target = move_target_avoid = goal;
  target = followed ? followed->handle() : engine::Handle<engine::GameObject>();
  attack_target = {};
  attack_player = {};
  stuck_timer = 0.0f;
  is_moving = true;
  is_escaping = escaping;
  direct_move = direct;
  if (direct) path_wanted = false;
}

void Character::MoveTo(glm::vec3 pos) {
  StartOrder(pos, nullptr, false, false);
  CalculateNavmesh();
}

void Character::DirectMoveTo(glm::vec3 pos) {
  StartOrder(pos, nullptr, false, true);
}

void Character::DirectMoveToward(glm::vec3 dir) {
  DirectMoveTo(Position() + SafeNormalize(dir));
}

void Character::Follow(engine::GameObject* object) {
  if (!object) return;
  StartOrder(object->transform().Position(), object, false, false);
  CalculateNavmesh();
}

void Character::Escape(engine::GameObject* object) {
  if (!object) return;
  glm::vec3 pos = Position();
  StartOrder(pos - (object->transform().Position() - pos), object, true, false);
}

void Character::Attack(PlayerCharacter* player) {
  if (!attack_enabled || !player || player->IsDead()) return;
  StartOrder(player->transform().Position(), &player->gameObject(), false, false);
  attack_player = engine::Handle<PlayerCharacter>(player);
  CalculateNavmesh();
}

void Character::Attack(Destructible* other) {
  if (!attack_enabled || !other || other == destruct.Get() || !other->CanBeAttacked()) return;
  StartOrder(other->transform().Position(), &other->gameObject(), false, false);
  attack_target = engine::Handle<Destructible>(other);
  CalculateNavmesh();
}

void Character::Stop() {
  target = {};
  attack_target = {};
  attack_player = {};
  moving = glm::vec3(0.0f);
  SetBodyVelocity(glm::vec3(0.0f));
  move_target = move_target_avoid = Position();
  is_moving = false;
  is_attacking = false;
  direct_move = false;
  stuck_timer = 0.0f;
  path_wanted = false;
}

void Character::StopMove() {
  move_target = Position();
  moving = glm::vec3(0.0f);
  SetBodyVelocity(glm::vec3(0.0f));
  is_moving = false;
}

void Character::FaceTorward(glm::vec3 pos) {
  glm::vec3 flat = Flat(pos - Position());
  if (glm::length(flat) > 0.01f) facing = glm::normalize(flat);
}

void Character::Kill() {
  if (Destructible* destructible = destruct.Get()) {
    destructible->Kill();
  } else if (Selectable* select = selectable.Get()) {
    select->Destroy(0.0f);
  } else {
    engine::GameObject::Destroy(&gameObject());
  }
}

void Character::Reset() {
  StopMove();
  if (engine::Rigidbody* body = rigid.Get()) body->SetKinematic(false);
  for (const auto& handle : colliders)
    if (engine::Collider* collider = handle.Get()) collider->SetEnabled(true);
  if (Destructible* destructible = destruct.Get()) destructible->Reset();
}

// ---- per frame ----

void Character::UpdateFollow() {
  engine::GameObject* followed = target.Get();
  if (!followed || is_attacking) return;
  glm::vec3 pos = Position();
  glm::vec3 target_pos = followed->transform().Position();
  if (is_escaping) {
    move_target = pos - 4.0f * SafeNormalize(Flat(target_pos - pos));
    return;
  }
  if (!is_moving) return;
  move_target = target_pos;
  float distance = FlatDistance(pos, target_pos);
  bool attacking = attack_target.Get() || attack_player.Get();
  if (attacking && distance < GetAttackTargetHitRange() * 0.8f) {
    move_target = pos;
    is_moving = false;
  } else if (!attacking && glm::distance(pos, move_target) < follow_distance) {
    move_target = pos;
    is_moving = false;
  }
  // A goal that walked away from the planned path gets a new one.
  if (is_moving && follow_path && PathGoalMoved()) path_wanted = true;
}

void Character::UpdateAttack() {
  if (is_attacking && !GetAttackTarget()) {
    Stop();
    return;
  }
  engine::GameObject* attacked = GetAttackTarget();
  if (!attacked) return;

  float hit_range = GetAttackTargetHitRange();
  float distance = glm::distance(Position(), attacked->transform().Position());

  if (!is_attacking) {
    // Out of reach and standing: walk back into reach, the player too (the
    // target may have stepped away while the creature stood striking).
    if (!is_moving && distance > hit_range) {
      if (Destructible* other = attack_target.Get())
        Attack(other);
      else if (PlayerCharacter* player = attack_player.Get())
        Attack(player);
    }
    if (attack_timer > attack_cooldown && distance < hit_range) StartStrike();
  }

  if (is_attacking) {
    move_target = move_target_avoid = Position();
    FaceTorward(attacked->transform().Position());
    if (attack_timer > attack_windup && !attack_hit) DoAttackStrike();
    if (attack_timer > attack_duration) {
      is_attacking = false;
      attack_timer = 0.0f;
      is_moving = true;
      if (Destructible* other = attack_target.Get())
        Attack(other);
      else if (PlayerCharacter* player = attack_player.Get())
        Attack(player);
    }
  }

  Destructible* other = attack_target.Get();
  PlayerCharacter* player = attack_player.Get();
  if ((other && other->IsDead()) || (player && player->IsDead())) {
    Stop();
    return;
  }
  if (distance < hit_range * 0.8f) StopMove();
}

void Character::StartStrike() {
  is_attacking = true;
  is_moving = false;
  attack_hit = false;
  attack_timer = 0.0f;
  onAttack.Invoke();
}

void Character::DoAttackStrike() {
  attack_hit = true;
  engine::GameObject* attacked = GetAttackTarget();
  if (attacked &&
      glm::distance(Position(), attacked->transform().Position()) < GetAttackTargetHitRange()) {
    if (projectile_prefab) {
      glm::vec3 start = GetProjectileSpawnPos();
      glm::vec3 aim = attacked->transform().Position() + kUp * kProjectileAim;
      Projectile::Shoot(projectile_prefab, start, aim - start, glm::distance(aim, start),
                        attack_damage, nullptr, destruct.Get());
    } else if (Destructible* other = attack_target.Get()) {
      other->TakeDamage(destruct.Get(), attack_damage);
    } else if (PlayerCharacter* player = attack_player.Get()) {
      // The player's hit points go through its armour in its combat.
      if (auto* combat = player->gameObject().GetComponent<PlayerCharacterCombat>())
        combat->TakeDamage(attack_damage);
    }
  }
  if (Selectable* select = selectable.Get();
      select && !attack_audio.empty() && select->IsNearCamera(kAttackSoundRange)) {
    if (TheAudio* audio = TheAudio::Get()) audio->PlaySFX("character", attack_audio, 0.8f, true);
  }
}

void Character::UpdateAvoid() {
  if (!avoid_obstacles || direct_move) return;
  if (is_fronted_left && !is_fronted_right) {
    avoid_side = 1.0f;
  } else if (is_fronted_right && !is_fronted_left) {
    avoid_side = -1.0f;
  } else if (is_fronted_left && is_fronted_right && is_fronted_center) {
    if (engine::GameObject* followed = target.Get()) {
      glm::vec3 dir = SafeNormalize(Flat(followed->transform().Position() - Position()));
      if (is_escaping) dir = -dir;
      float dot = glm::dot(dir, transform().Right());
      if (std::fabs(dot) > 0.5f) avoid_side = dot >= 0.0f ? 1.0f : -1.0f;
    }
  }
  float goal = is_fronted ? avoid_side * 90.0f : 0.0f;
  float hit_range = destruct.Get() ? destruct.Get()->hit_range : 1.0f;
  float k =
      is_fronted ? engine::mathf::Clamp01(hit_range - front_dist) : std::fabs(avoid_angle) / 90.0f;
  float rate = 50.0f + 150.0f * k;
  avoid_angle = engine::mathf::MoveTowards(avoid_angle, goal, rate * engine::Time::DeltaTime());
}

// ---- per physics step ----

void Character::UpdateMoveTarget() {
  if (IsDead()) return;
  move_target_avoid = move_target;
  glm::vec3 pos = Position();
  if (use_navmesh) {
    if (follow_path && !direct_move && is_moving && path_index >= 0 &&
        path_index < static_cast<int>(nav_paths.size())) {
      move_target_avoid = nav_paths[static_cast<size_t>(path_index)];
      if (FlatDistance(pos, move_target_avoid) < moving_threshold * 2.0f) ++path_index;
    }
    if (is_moving && !direct_move && PathGoalMoved()) path_wanted = true;
  }
  if (is_moving && !direct_move && avoid_obstacles && !use_navmesh &&
      glm::distance(pos, move_target) > 1.0f)
    move_target_avoid = pos + RotateY(move_target - pos, avoid_angle);
}

glm::vec3 Character::FindMoveDirection() const {
  glm::vec3 dir(0.0f);
  bool gravity = fall_speed >= 0.01f;
  if (!IsDead()) {
    if (is_moving) {
      glm::vec3 pos = Position();
      float remaining = std::min(glm::distance(pos, move_target), 1.0f);
      dir = SafeNormalize(move_target_avoid - pos) * remaining;
      dir = SafeNormalize(dir) * std::min(glm::length(dir), 1.0f) * move_speed;
    }
    if (gravity && engine::mathf::Angle(ground_normal, kUp) > slope_angle_max &&
        glm::dot(transform().Forward(), ground_normal) < -0.1f)
      dir = glm::vec3(0.0f);
  }
  if (gravity && !is_grounded) dir += -kUp * fall_speed;
  if (gravity && is_grounded) {
    if (dir.y < 0.0f) dir.y = 0.0f;
    float length = glm::length(dir);
    dir = SafeNormalize(engine::mathf::ProjectOnPlane(dir, ground_normal)) * length;
  }
  return dir;
}

// ---- detection ----

void Character::DetectGround() {
  if (fall_speed < 0.01f) {
    is_grounded = true;
    ground_normal = kUp;
    return;
  }
  glm::vec3 pos = Position();
  glm::vec3 center(pos.x + bounds_center_offset.x, pos.y + bounds_extent.y,
                   pos.z + bounds_center_offset.z);
  float radius = (bounds_extent.x + bounds_extent.z) * 0.5f;
  glm::vec3 normal = kUp;
  float dist = 0.0f;
  bool found = PhysicsTool::DetectGround(transform(), center, bounds_extent.y + ground_detect_dist,
                                         radius, ground_layer, dist, normal);
  grounded_dist = dist;
  ground_normal = found ? normal : kUp;
  is_grounded = found && engine::mathf::Angle(ground_normal, kUp) <= slope_angle_max;
}

void Character::DetectFronted() {
  Destructible* destructible = destruct.Get();
  glm::vec3 center = destructible ? destructible->GetCenter() : Position() + bounds_center_offset;
  float hit_range = destructible ? destructible->hit_range : 1.0f;
  glm::vec3 to_target = move_target - Position();
  glm::vec3 dir = glm::length(to_target) < kEpsilon ? glm::vec3(0.0f) : Flat(to_target);
  dir = SafeNormalize(dir) * (2.0f * hit_range);
  const glm::vec3 rays[3] = {dir, RotateY(dir, -45.0f), RotateY(dir, 45.0f)};
  bool hits[3] = {false, false, false};
  float total = 0.0f;
  int count = 0;
  engine::GameObject* followed = target.Get();
  engine::GameObject* self = &gameObject();
  for (int i = 0; i < 3; ++i) {
    engine::RaycastHit hit;
    if (!PhysicsTool::RaycastCollision(center, rays[i], hit) || !hit.game_object) continue;
    // Its own colliders and what it follows are no obstacles.
    if (hit.game_object == self || hit.game_object->transform().IsChildOf(&transform())) continue;
    if (followed && (hit.game_object == followed ||
                     hit.game_object->transform().IsChildOf(&followed->transform())))
      continue;
    hits[i] = true;
    total += hit.distance;
    ++count;
  }
  is_fronted_center = hits[0];
  is_fronted_left = hits[1];
  is_fronted_right = hits[2];
  front_dist = count > 0 ? total / static_cast<float>(count) : 0.0f;
  is_fronted = hits[0] || hits[1] || hits[2];
}

// ---- paths ----

// The goal left the planned route: farther than the re-plan distance from
// where the path leads (a goal that drifts a little keeps its path).
bool Character::PathGoalMoved() const {
  return use_navmesh && glm::distance(path_destination, move_target) > replan_distance;
}

// An order asks for a path; whether one is planned now depends on whether
// the goal moved, the creature's interval and the frame's budget.
void Character::CalculateNavmesh() {
  if (!use_navmesh) return;
  if (!follow_path || is_stuck || PathGoalMoved() || nav_paths.empty()) path_wanted = true;
  TryCalculateNavmesh();
}

void Character::TryCalculateNavmesh() {
  if (!use_navmesh || !path_wanted || calculating_path || direct_move) return;
  if (navmesh_timer <= navmesh_interval) return;
  uint64_t frame = engine::Time::FrameCount();
  if (budget_frame_ != frame) {
    budget_frame_ = frame;
    budget_used_ = 0;
  }
  if (budget_used_ >= kPathBudgetPerFrame) return;
  ++budget_used_;
  ++path_request_count;
  path_wanted = false;
  calculating_path = true;
  path_index = 0;
  navmesh_timer = 0.0f;
  path_destination = move_target;
  engine::Handle<Character> self(this);
  NavMeshTool::CalculatePath(
      Position(), move_target, kNavAreaMask, [self](std::shared_ptr<NavMeshToolPath> path) {
        if (Character* character = self.Get())
          character->FinishCalculateNavmesh(path && path->success,
                                            path ? path->path : std::vector<glm::vec3>{});
      });
}

void Character::FinishCalculateNavmesh(bool success, const std::vector<glm::vec3>& path) {
  calculating_path = false;
  follow_path = success;
  nav_paths = path;
  path_index = 0;
  navmesh_timer = 0.0f;
  // The first corner is where the creature stands.
  if (follow_path && nav_paths.size() > 1) path_index = 1;
}

// ---- events ----

void Character::OnDamaged() {
  if (IsDead()) return;
  onDamaged.Invoke();
}

void Character::OnDeath() {
  moving = glm::vec3(0.0f);
  if (engine::Rigidbody* body = rigid.Get()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetKinematic(true);
  }
  target = {};
  attack_target = {};
  attack_player = {};
  move_target = Position();
  is_moving = false;
  is_attacking = false;
  for (const auto& handle : colliders)
    if (engine::Collider* collider = handle.Get()) collider->SetEnabled(false);
  onDeath.Invoke();
  if (data) {
    for (PlayerCharacter* player : PlayerCharacter::GetAll())
      if (PlayerCharacterData* record = player->Data()) record->AddKillCount(data->id, 1);
  }
}

void Character::OnRemove() {
  if (removed_handled_) return;
  removed_handled_ = true;
  PlayerData* record = PlayerData::Get();
  if (!record || !HasUID()) return;
  record->RemoveCharacter(GetUID());
  if (!was_spawned) record->RemoveObject(GetUID());
}

void Character::OnBuild() {
  if (!data) return;
  PlayerData* record = PlayerData::Get();
  if (!record) return;
  std::shared_ptr<TrainedCharacterData> trained =
      record->AddCharacter(data->id, current_scene, transform().Position(), transform().Rotation());
  if (UniqueID* uid = unique_id.Get()) uid->SetUID(trained->uid);
  record_uid_.clear();
  move_target = move_target_avoid = prev_pos = Position();
}

// ---- queries ----

bool Character::IsMoving() const {
  return is_moving && glm::length(Flat(moving)) > moving_threshold;
}

bool Character::HasReachedMoveTarget() const {
  return HasReachedMoveTarget(moving_threshold * 2.0f);
}

bool Character::HasReachedMoveTarget(float distance) const {
  return glm::distance(Position(), move_target) < distance;
}

bool Character::HasAttackTarget() const {
  return attack_enabled && HasTarget() && GetAttackTarget() != nullptr;
}

engine::GameObject* Character::GetAttackTarget() const {
  if (PlayerCharacter* player = attack_player.Get()) return &player->gameObject();
  if (Destructible* other = attack_target.Get()) return &other->gameObject();
  return nullptr;
}

float Character::GetAttackTargetHitRange() const {
  if (const Destructible* other = attack_target.Get()) return attack_range + other->hit_range;
  return attack_range;
}

bool Character::IsAttacking() const {
  engine::GameObject* attacked = GetAttackTarget();
  return HasAttackTarget() && attacked &&
         glm::distance(Position(), attacked->transform().Position()) < GetAttackTargetHitRange();
}

bool Character::IsBuilt() const {
  return !IsDead() && !IsBuilding();
}

bool Character::IsDead() const {
  const Destructible* destructible = destruct.Get();
  return destructible && destructible->IsDead();
}

bool Character::HasUID() const {
  const UniqueID* uid = unique_id.Get();
  return uid && uid->HasUID();
}

std::string Character::GetUID() const {
  const UniqueID* uid = unique_id.Get();
  return uid ? uid->unique_id : std::string();
}

std::string Character::GetSubUID(const std::string& tag) const {
  UniqueID* uid = unique_id.Get();
  return uid ? uid->GetSubUID(tag) : std::string();
}

bool Character::HasGroup(const GroupData* group) const {
  if (data && data->HasGroup(group)) return true;
  const Selectable* select = selectable.Get();
  return select && select->HasGroup(group);
}

Selectable* Character::GetSelectable() const {
  return selectable.Get();
}

Destructible* Character::GetDestructible() const {
  return destruct.Get();
}

Buildable* Character::GetBuildable() const {
  return buildable.Get();
}

engine::Rigidbody* Character::GetRigidbody() const {
  return rigid.Get();
}

std::shared_ptr<TrainedCharacterData> Character::SaveData() const {
  const PlayerData* record = PlayerData::Get();
  return record && HasUID() ? record->GetCharacter(GetUID()) : nullptr;
}

glm::vec3 Character::GetProjectileSpawnPos() const {
  if (const engine::GameObject* point = projectile_spawn.Get())
    return point->transform().Position();
  return Position() + kUp * kProjectileHeight;
}

// ---- class-wide ----

Character* Character::GetNearest(glm::vec3 pos, float range) {
  return character_list.GetNearestIf(pos, range, [](const Character* c) { return !c->IsDead(); });
}

int Character::CountInRange(glm::vec3 pos, float range) {
  int count = 0;
  for (const Character* c : character_list.All())
    if (c->IsBuilt() && glm::distance(c->Position(), pos) < range) ++count;
  return count;
}

int Character::CountInRange(const CharacterData* kind, glm::vec3 pos, float range) {
  int count = 0;
  for (const Character* c : character_list.All())
    if (c->data == kind && c->IsBuilt() && glm::distance(c->Position(), pos) < range) ++count;
  return count;
}

int Character::CountInRegion(const CharacterData* kind, const Zone* zone) {
  if (!zone) return 0;
  int count = 0;
  for (const Character* c : character_list.All())
    if (c->data == kind && c->IsBuilt() && zone->IsInside(c->Position())) ++count;
  return count;
}

std::vector<Character*> Character::GetAllOf(const CharacterData* kind) {
  std::vector<Character*> out;
  for (Character* c : character_list.All())
    if (c->data == kind && c->IsBuilt()) out.push_back(c);
  return out;
}

Character* Character::GetByUID(const std::string& uid) {
  if (uid.empty()) return nullptr;
  for (Character* c : character_list.All())
    if (c->GetUID() == uid) return c;
  return nullptr;
}

// ---- making creatures ----

namespace {

Character* Make(const CharacterData* kind, glm::vec3 pos, glm::quat rot,
                engine::Transform* parent) {
  if (!kind || !kind->character_prefab) {
    if (kind) engine::LogError("Creature " + kind->id + " has no character_prefab");
    return nullptr;
  }
  engine::GameObject* object = kind->character_prefab->Instantiate(pos, rot, parent);
  Character* character = object ? object->GetComponent<Character>() : nullptr;
  if (!character) {
    engine::LogError("Creature " + kind->id + ": its template has no Character");
    if (object) engine::GameObject::Destroy(object);
    return nullptr;
  }
  character->data = kind;
  character->was_spawned = true;
  return character;
}

} // namespace

Character* Character::Spawn(const std::string& uid, engine::Transform* parent) {
  const PlayerData* record = PlayerData::Get();
  std::shared_ptr<TrainedCharacterData> saved = record ? record->GetCharacter(uid) : nullptr;
  if (!saved || saved->scene != SceneNav::GetCurrentScene()) return nullptr;
  const CharacterData* kind = CharacterData::Get(saved->character_id);
  if (!kind) {
    engine::LogWarning("Saved creature " + uid + " names no creature: " + saved->character_id);
    return nullptr;
  }
  Character* character = Make(kind, saved->pos, saved->rot, parent);
  if (!character) return nullptr;
  if (UniqueID* id = character->unique_id.Get()) id->SetUID(uid);
  return character;
}

Character* Character::CreateBuildMode(const CharacterData* kind, glm::vec3 pos) {
  if (!kind || !kind->character_prefab) return Make(kind, pos, glm::quat(), nullptr);
  return Make(kind, pos, kind->character_prefab->rotation(), nullptr);
}

Character* Character::Create(const CharacterData* kind, glm::vec3 pos) {
  return Create(kind, pos, Behind());
}

Character* Character::Create(const CharacterData* kind, glm::vec3 pos, glm::quat rot) {
  PlayerData* record = PlayerData::Get();
  if (!kind || !record) return nullptr;
  if (!kind->character_prefab) {
    engine::LogError("Creature " + kind->id + " has no character_prefab");
    return nullptr;
  }
  std::shared_ptr<TrainedCharacterData> trained =
      record->AddCharacter(kind->id, SceneNav::GetCurrentScene(), pos, rot);
  Character* character = Make(kind, pos, rot, nullptr);
  if (!character) {
    record->RemoveCharacter(trained->uid);
    return nullptr;
  }
  if (UniqueID* id = character->unique_id.Get()) id->SetUID(trained->uid);
  return character;
}

} // namespace Furrowkin
