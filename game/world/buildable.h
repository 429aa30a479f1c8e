#pragma once
// The placement half of anything the player puts into the world:
// constructions, plants sown from seeds, creatures placed from items.
//
// While the player chooses a spot the object is a ghost: it follows the
// pointer (or stands in front of the character on a gamepad), snaps to a grid
// when asked, lifts itself onto the highest floor under its footprint, and is
// tinted white-transparent where it may be built and red where it may not.
// When the build finishes the ghost becomes solid and selectable and its
// owner records it (onBuild). A built one can destroy itself when the floor
// under it goes (`auto_destroy`, checked every half second). A built one
// without that check has nothing to do per frame, and its Update sleeps.

#include "engine/content/template.h"
#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/physics/layers.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Collider;
class Material;
class MeshRenderer;
} // namespace engine

namespace Furrowkin {

class Destructible;
class Avatar;
class PlayerCharacter;
class Selectable;
class UniqueID;

enum class BuildableType : int32_t {
  Default = 0,
  Grid = 10, // snaps position and rotation
};
FK_ENUM(BuildableType, Default, Grid)

class Buildable : public engine::Component {
public:
  // ---- settings ----
  BuildableType type = BuildableType::Default;
  // Added to the builder's build range; also the height from which the floor
  // is searched.
  float build_distance = 2.0f;
  float grid_size = 1.0f;
  int floor_layer = 1 << engine::Layers::kFloor;
  int obstacle_layer = 1 << engine::Layers::kDefault;
  float build_obstacle_radius = 0.4f; // footprint sampled for floor and obstacles
  float build_ground_dist = 0.4f;     // floor searched this far above and below
  bool build_flat_floor = false;      // every footprint sample must find ground
  bool auto_destroy = false;          // once built, dies when its floor is gone
  std::string build_audio;
  const engine::Template* build_fx = nullptr;

  FK_REFLECT(Buildable)
  FK_FIELD(type)
  FK_FIELD(build_distance)
  FK_FIELD(grid_size)
  FK_FIELD(floor_layer)
  FK_FIELD(obstacle_layer)
  FK_FIELD(build_obstacle_radius)
  FK_FIELD(build_ground_dist)
  FK_FIELD(build_flat_floor)
  FK_FIELD(auto_destroy)
  FK_FIELD(build_audio)
  FK_FIELD(build_fx)
  FK_REFLECT_END

  // ---- events ----
  engine::Event<> onBuild; // the build finished

  // ---- lifecycle ----
  void Awake() override;
  void Update() override;

  // ---- placing ----
  // Becomes a ghost following `character`'s pointer or front.
  void StartBuild(PlayerCharacter* character);
  void SetBuildPositionTemporary(glm::vec3 pos);
  // Fixes the spot (the player clicked it).
  void SetBuildPosition(glm::vec3 pos);
  // Solid, selectable and opaque again; fires onBuild.
  void FinishBuild();
  void RotateManually(float angle_y);

  // ---- the spot ----
  // Not overlapping, on flat ground, on floor, and reachable.
  bool CheckIfCanBuild() const;
  bool CheckIfOverlap() const; // true: something is in the way
  bool CheckIfFlatGround() const;
  bool CheckValidFloor() const;
  bool CheckValidFloorBuilt() const;
  bool CheckIfAccessible() const;
  float GetBuildRange(const PlayerCharacter* character) const;
  float GetBuildRange(const Avatar* character) const;
  glm::vec3 FindGridPosition(glm::vec3 pos) const;
  glm::quat FindGridRotation(glm::quat rot) const;
  // Lifted onto the highest floor of `mask` under the footprint, never lowered.
  glm::vec3 FindBuildPosition(glm::vec3 pos, int mask) const;
  void FindAutoPosition();

  // ---- looks ----
  void SetBuildVisible(bool visible);
  // Tints every material: multiplies its own colour by (r, g, b, a), or sets
  // that colour when `replace`. See-through copies are used below alpha 0.99.
  void SetModelColor(float r, float g, float b, float a, bool replace);
  void SetModelColor(glm::vec4 color, bool replace);

  // ---- state ----
  bool IsBuilding() const { return building_mode; }
  bool IsPositionSet() const { return position_set; }
  bool IsGrid() const { return type == BuildableType::Grid; }
  Destructible* GetDestructible() const;
  Selectable* GetSelectable() const;
  std::string GetUID() const;
  PlayerCharacter* GetBuildingCharacter() const;

  // ---- run-time state ----
  engine::Handle<Selectable> selectable;
  engine::Handle<engine::Component> destruct;
  engine::Handle<UniqueID> unique_id;
  engine::Handle<Avatar> building_character;
  bool building_mode = false;
  bool position_set = false;
  bool visible_set = true;
  glm::vec4 prev_color{1.0f};
  float manual_rotate = 0.0f;   // extra yaw in degrees
  bool floor_check_due = false; // the next Update runs the half-second floor check
  std::vector<engine::Handle<engine::Collider>> colliders;
  std::vector<engine::Handle<engine::MeshRenderer>> renders;
  // Per material slot of `renders`, in order: an opaque and a see-through
  // copy (none when the material has no colour) and the original colour.
  std::vector<std::shared_ptr<engine::Material>> materials;
  std::vector<std::shared_ptr<engine::Material>> materials_transparent;
  std::vector<glm::vec4> materials_color;

private:
  // The five footprint points around `center`.
  std::vector<glm::vec3> FootprintAround(glm::vec3 center) const;
  void UpdateGhost();
  void SlowUpdate();
  bool IsPartOfThis(const engine::Collider* collider) const;
  void SetCollidersTrigger(bool trigger);
  void SetComponentsEnabled(bool enabled);
  void MakeMaterialCopies();

  bool copies_made = false;
};

} // namespace Furrowkin
