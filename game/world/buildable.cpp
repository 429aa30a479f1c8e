#include "game/world/buildable.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/material_tool.h"
#include "game/core/the_game.h"
#include "game/core/unique_id.h"
#include "game/world/avatar.h"
#include "game/world/camera_view.h"
#include "game/world/destructible.h"
#include "game/world/pointer.h"
#include "game/world/selectable.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(Buildable)

namespace {

namespace mathf = engine::mathf;

constexpr float kSlowUpdate = 0.5f; // seconds between the floor checks of a built object
// Waits therefore fall between 0.48 and 0.52 seconds.
constexpr float kSlowUpdateJitter = 0.02f;
// Compared with a squared colour distance, so it stands for a difference of about 0.00001.
constexpr float kColorEpsilon = 1e-10f;
constexpr float kOpaqueAlpha = 0.99f;
// Multiplied into each material's colour: white keeps the hue and 0.5 halves the alpha. The red
// below replaces the colour instead.
const glm::vec4 kValidTint{1.0f, 1.0f, 1.0f, 0.5f};
const glm::vec4 kInvalidColor{0.9f, 0.0f, 0.0f, 0.5f};

bool UsesGamepad(const Avatar* character) {
  return character && character->UsesGamepad();
}

// Rounds halves to the even neighbour, like every rounding of the game.
float RoundEven(float value) {
  return mathf::Round(value);
}

} // namespace

// ---- lifecycle ----

void Buildable::Awake() {
  selectable = engine::Handle<Selectable>(gameObject().GetComponent<Selectable>());
  destruct = engine::Handle<engine::Component>(gameObject().GetComponent<Destructible>());
  unique_id = engine::Handle<UniqueID>(gameObject().GetComponent<UniqueID>());

  for (engine::MeshRenderer* render :
       gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
    renders.emplace_back(render);

  // Only enabled, solid colliders are kept. FinishBuild makes every collider in this list solid,
  // so a collider meant to be a trigger must not get into it.
  for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true))
    if (collider->enabled() && !collider->IsTrigger()) colliders.emplace_back(collider);
}

// A ghost follows its builder every frame. Otherwise only the floor check of
// a built `auto_destroy` object has anything to do, every half second (give
// or take a little, so that many objects do not check in the same frame);
// in between, and for good without the check, the Update sleeps until
// StartBuild wakes it.
void Buildable::Update() {
  if (building_mode && building_character.Get()) {
    UpdateGhost();
    return;
  }
  if (!auto_destroy || building_mode) {
    floor_check_due = false;
    SleepUpdate();
    return;
  }
  // The first Update after building only arms the flag and sleeps; the check runs from the next
  // one on, after the first wait.
  if (floor_check_due) SlowUpdate();
  floor_check_due = true;
  SleepUpdateFor(kSlowUpdate - engine::Random::Range(-kSlowUpdateJitter, kSlowUpdateJitter));
}

void Buildable::UpdateGhost() {
  Avatar* character = building_character.Get();
  if (!position_set) {
    const glm::quat yaw = mathf::AngleAxis(manual_rotate, mathf::kUp);
    if (UsesGamepad(character)) {
      CameraView* camera = CameraView::Get();
      glm::vec3 dir = (camera && camera->IsFreeRotation()) ? camera->GetFacingFront()
                                                           : character->transform().Forward();
      transform().SetPosition(character->Position() + dir * GetBuildRange(character));
      glm::vec3 facing = character->Facing();
      transform().SetRotation(yaw * (glm::length(facing) > 0.01f ? mathf::LookRotation(facing)
                                                                 : glm::quat(1, 0, 0, 0)));
    } else {
      if (Pointer* mouse = Pointer::Get()) transform().SetPosition(mouse->GetPointingPos());
      CameraView* camera = CameraView::Get();
      transform().SetRotation(yaw * (camera ? camera->GetFacingRotation() : glm::quat(1, 0, 0, 0)));
    }
    FindAutoPosition();
    if (TheGame::IsMobile()) {
      Pointer* mouse = Pointer::Get();
      SetBuildVisible(mouse && mouse->IsMouseHold());
    }
  }

  if (CheckIfCanBuild())
    SetModelColor(kValidTint, false);
  else
    SetModelColor(kInvalidColor, true);
}

void Buildable::SlowUpdate() {
  auto* destructible = GetDestructible();
  // Without a Destructible there is nothing to kill, so such an object stays even when its floor
  // is gone.
  if (!destructible || !auto_destroy || destructible->IsDead() || building_mode) return;
  if (!CheckValidFloorBuilt() || !CheckIfFlatGround()) destructible->Kill();
}

// ---- placing ----

void Buildable::StartBuild(PlayerCharacter* character) {
  building_character = engine::Handle<Avatar>(Avatar::Of(character));
  building_mode = true;
  position_set = false;
  WakeUpdate();
  SetComponentsEnabled(false);
  SetCollidersTrigger(true);
  if (TheGame::IsMobile()) SetBuildVisible(false);
}

// Leaves position_set false, so the next ghost update may move the object again.
void Buildable::SetBuildPositionTemporary(glm::vec3 pos) {
  if (!building_mode) return;
  transform().SetPosition(pos);
  FindAutoPosition();
}

void Buildable::SetBuildPosition(glm::vec3 pos) {
  if (!building_mode) return;
  position_set = true;
  transform().SetPosition(pos);
  FindAutoPosition();
  SetBuildVisible(true);
}

void Buildable::FinishBuild() {
  gameObject().SetActive(true);
  building_character.Reset();
  building_mode = false;
  position_set = true;
  SetCollidersTrigger(false);
  SetBuildVisible(true);
  SetComponentsEnabled(true);
  // White at full alpha brings back the original colours on the opaque copies. A ghost that was
  // never tinted still has white as prev_color, so the call returns early and the shared materials
  // stay in place.
  SetModelColor(1.0f, 1.0f, 1.0f, 1.0f, false);
  if (build_fx) build_fx->Instantiate(transform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Fired last, so listeners find the object solid, enabled and out of building mode.
  onBuild.Invoke();
}

// The angle is only stored; UpdateGhost applies it while the spot is not fixed. On a grid the
// total yaw is rounded to quarter turns, so from 0 a turn of 30 shows nothing and one of 50 shows
// 90.
void Buildable::RotateManually(float angle_y) {
  if (building_mode) manual_rotate += angle_y;
}

void Buildable::SetCollidersTrigger(bool trigger) {
  for (const engine::Handle<engine::Collider>& handle : colliders)
    if (engine::Collider* collider = handle.Get()) collider->SetIsTrigger(trigger);
}

void Buildable::SetComponentsEnabled(bool enabled) {
  if (Selectable* select = GetSelectable()) select->SetEnabled(enabled);
  if (engine::Component* destructible = destruct.Get()) destructible->SetEnabled(enabled);
}

// ---- the spot ----

bool Buildable::CheckIfCanBuild() const {
  return !CheckIfOverlap() && CheckIfFlatGround() && CheckValidFloor() && CheckIfAccessible();
}

// With a radius of 0.4 the samples are the centre and four points 0.4 away along the world axes,
// whatever the object's rotation.
std::vector<glm::vec3> Buildable::FootprintAround(glm::vec3 center) const {
  const float r = build_obstacle_radius;
  return {center, center + mathf::kRight * r, center - mathf::kRight * r,
          center + mathf::kForward * r, center - mathf::kForward * r};
}

// One sample over floor is enough. With build_ground_dist 0.4 each ray starts 0.4 above the object
// and is 0.8 long, so it ends 0.4 below. The mask lets the ray pass anything that is not floor.
bool Buildable::CheckValidFloorBuilt() const {
  const glm::vec3 center = transform().Position() + mathf::kUp * build_ground_dist;
  for (glm::vec3 sample : FootprintAround(center))
    if (engine::Physics::Raycast(sample, -mathf::kUp, 2.0f * build_ground_dist, floor_layer))
      return true;
  return false;
}

bool Buildable::CheckIfFlatGround() const {
  if (!build_flat_floor) return true;
  const glm::vec3 center = transform().Position() + mathf::kUp * build_ground_dist;
  for (glm::vec3 sample : FootprintAround(center))
    if (!engine::Physics::Raycast(sample, -mathf::kUp, 2.0f * build_ground_dist)) return false;
  return true;
}

// Unlike CheckValidFloorBuilt, the ray here has no mask and its hit must itself be floor, so floor
// covered by something else does not count. A flat-floor object needs all 5 samples, others just
// 1.
bool Buildable::CheckValidFloor() const {
  const glm::vec3 center = transform().Position() + mathf::kUp * build_ground_dist;
  int valid = 0;
  for (glm::vec3 sample : FootprintAround(center)) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(sample, -mathf::kUp, hit, 2.0f * build_ground_dist) &&
        engine::Physics::IsLayerInMask(hit.layer, floor_layer))
      ++valid;
  }
  return build_flat_floor ? valid == 5 : valid > 0;
}

bool Buildable::IsPartOfThis(const engine::Collider* collider) const {
  return collider && collider->gameObject().GetComponentInParent<Buildable>() == this;
}

bool Buildable::CheckIfOverlap() const {
  const int mask = obstacle_layer & ~floor_layer;
  std::vector<engine::Collider*> found;
  for (const engine::Handle<engine::Collider>& handle : colliders) {
    const engine::Collider* collider = handle.Get();
    if (!collider) continue;
    const engine::Bounds bounds = collider->WorldBounds();
    for (engine::Collider* other :
         engine::Physics::OverlapBox(bounds.center, bounds.extents, glm::quat(1, 0, 0, 0), mask))
      found.push_back(other);
  }
  if (build_obstacle_radius > 0.01f)
    for (engine::Collider* other :
         engine::Physics::OverlapSphere(transform().Position(), build_obstacle_radius, mask))
      found.push_back(other);

  for (const engine::Collider* other : found) {
    if (!other || other->IsTrigger()) continue;
    // The builder's own body never blocks a spot, nor does the ghost itself.
    if (other->gameObject().GetComponentInParent<Avatar>()) continue;
    if (IsPartOfThis(other)) continue;
    return true;
  }
  return false;
}

bool Buildable::CheckIfAccessible() const {
  Avatar* character = building_character.Get();
  if (!character || !UsesGamepad(character) || position_set) return true;
  const glm::vec3 from = character->ColliderCenter();
  const glm::vec3 to = transform().Position() + mathf::kUp * build_ground_dist;
  const glm::vec3 dir = to - from;
  const float length = glm::length(dir);
  if (length < 0.0001f) return true;
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, dir, length)) {
    if (hit.collider && hit.collider->gameObject().GetComponentInParent<Avatar>() == character)
      continue;
    return IsPartOfThis(hit.collider);
  }
  return true;
}

float Buildable::GetBuildRange(const PlayerCharacter* character) const {
  return GetBuildRange(Avatar::Of(character));
}

float Buildable::GetBuildRange(const Avatar* character) const {
  return build_distance + (character ? character->BuildRangeBonus() : 0.0f);
}

glm::vec3 Buildable::FindGridPosition(glm::vec3 pos) const {
  // Tiny or zero grid sizes leave the position alone, which also avoids dividing by zero.
  if (grid_size < 0.1f) return pos;
  // With a grid of 1, 2.4 becomes 2; halves go to the even neighbour, so 2.5 becomes 2 and 3.5
  // becomes 4.
  return glm::vec3(RoundEven(pos.x / grid_size) * grid_size,
                   RoundEven(pos.y / grid_size) * grid_size,
                   RoundEven(pos.z / grid_size) * grid_size);
}

glm::quat Buildable::FindGridRotation(glm::quat rot) const {
  glm::vec3 euler = mathf::EulerAngles(rot); // 0..360
  // Only the yaw snaps, pitch and roll are kept: 140 / 90 is about 1.56, which rounds to 2 and
  // gives 180.
  euler.y = RoundEven(euler.y / 90.0f) * 90.0f;
  return mathf::Euler(euler);
}

glm::vec3 Buildable::FindBuildPosition(glm::vec3 pos, int mask) const {
  const glm::vec3 raised = pos + mathf::kUp * build_distance;
  // Starting at build_distance means that no closer hit returns the position unchanged. From
  // height 1 with build_distance 2 the rays start at 3: floor at 1.5 is hit after 1.5 and lifts
  // the object to 1.5, while floor at 0.8 is hit after 2.2 and is ignored.
  float offset = build_distance;
  for (glm::vec3 sample : FootprintAround(raised)) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(sample, -mathf::kUp, hit, build_distance + build_ground_dist,
                                 mask) &&
        hit.distance < offset)
      offset = hit.distance;
  }
  return raised - mathf::kUp * offset;
}

// Snapping comes first and lifting last, so the object rests on the floor even off the vertical
// grid: a height of 0.3 snaps to 0, and floor at 0.3 lifts it back.
void Buildable::FindAutoPosition() {
  if (IsGrid()) {
    transform().SetPosition(FindGridPosition(transform().Position()));
    transform().SetRotation(FindGridRotation(transform().Rotation()));
  }
  transform().SetPosition(FindBuildPosition(transform().Position(), floor_layer));
}

// ---- looks ----

void Buildable::SetBuildVisible(bool visible) {
  if (visible == visible_set) return;
  visible_set = visible;
  for (const engine::Handle<engine::MeshRenderer>& handle : renders)
    if (engine::MeshRenderer* render = handle.Get()) render->SetEnabled(visible);
}

void Buildable::SetModelColor(glm::vec4 color, bool replace) {
  SetModelColor(color.r, color.g, color.b, color.a, replace);
}

// Own copies of every material, opaque and see-through, so that tinting the
// ghost never changes the shared ones. Made on the first tint: most buildable
// objects (every built fence and crop) are never tinted.
void Buildable::MakeMaterialCopies() {
  if (copies_made) return;
  copies_made = true;
  for (const engine::Handle<engine::MeshRenderer>& handle : renders) {
    engine::MeshRenderer* render = handle.Get();
    if (!render) continue;
    for (engine::Material* material : render->SharedMaterials()) {
      if (material && MaterialTool::HasColor(material)) {
        std::shared_ptr<engine::Material> opaque = material->Clone();
        std::shared_ptr<engine::Material> fade = material->Clone();
        MaterialTool::ChangeRenderMode(fade.get(), BlendMode::Fade);
        materials.push_back(opaque);
        materials_transparent.push_back(fade);
        // The untinted colour is kept so that each multiplying tint starts from it and repeated
        // tints do not add up.
        materials_color.push_back(material->GetColor("_Color"));
      } else {
        // Empty entries keep the three lists in step with the material slots, which SetModelColor
        // walks with one running index.
        materials.push_back(nullptr);
        materials_transparent.push_back(nullptr);
        materials_color.push_back(glm::vec4(1.0f));
      }
    }
  }
}

void Buildable::SetModelColor(float r, float g, float b, float a, bool replace) {
  const glm::vec4 color(r, g, b, a);
  const glm::vec4 diff = color - prev_color;
  // The ghost is tinted every frame, so an unchanged colour returns before any material is
  // touched.
  if (glm::dot(diff, diff) < kColorEpsilon) return;
  MakeMaterialCopies();
  size_t index = 0;
  for (const engine::Handle<engine::MeshRenderer>& handle : renders) {
    engine::MeshRenderer* render = handle.Get();
    if (!render) continue;
    for (size_t slot = 0; slot < render->MaterialCount() && index < materials.size();
         ++slot, ++index) {
      const std::shared_ptr<engine::Material>& copy =
          a < kOpaqueAlpha ? materials_transparent[index] : materials[index];
      if (!copy) continue;
      // A material of (0.8, 0.4, 0.2, 1) becomes (0.8, 0.4, 0.2, 0.5) under the valid tint and
      // exactly (0.9, 0, 0, 0.5) when replaced by the invalid one.
      copy->SetColor("_Color", replace ? color : materials_color[index] * color);
      render->SetSharedMaterial(slot, copy);
    }
  }
  prev_color = color;
}

// ---- state ----

Destructible* Buildable::GetDestructible() const {
  // The handle is typed as a plain component, but Awake stores only a Destructible in it, which is
  // what this cast relies on.
  return static_cast<Destructible*>(destruct.Get());
}

Selectable* Buildable::GetSelectable() const {
  return selectable.Get();
}

// Empty for an object without a UniqueID component.
std::string Buildable::GetUID() const {
  const UniqueID* uid = unique_id.Get();
  return uid ? uid->unique_id : std::string();
}

PlayerCharacter* Buildable::GetBuildingCharacter() const {
  Avatar* character = building_character.Get();
  return character ? character->Character() : nullptr;
}

} // namespace Furrowkin
