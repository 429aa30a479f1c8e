#pragma once
// Everything in a scene the player can point at, walk to and act upon: crops,
// soil, trees, rocks, animals, dropped items, constructions, stations, doors.
//
// A Selectable holds the object's actions, its groups (tags that recipes and
// actions test), how close the player must stand to use it and where, and the
// hover outline. Two class-wide lists find objects for the player, the
// controls, the actions and the UI: every selectable in creation order, and
// those currently switched on, which every finder walks. The renderer's
// distance pass switches far objects off and on through SetActive.
//
// Every finder keeps a candidate only when it is strictly nearer than the
// best so far, starting from the range given: ties keep the object met first
// (the earlier created), and nothing at exactly the range is found. Walkable
// surfaces lose against other objects by a fixed penalty, so that a click
// near a crop uses the crop rather than the field under it.

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"
#include "engine/render/material.h"
#include "game/actions/s_action.h"
#include "game/data/group_data.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
class GameObject;
} // namespace engine

namespace Furrowkin {

class ItemSlot;

class AAction;
class Character;
class Destructible;
class ItemData;
class MAction;
class PlayerCharacter;
class UniqueID;

// How the interaction point is found and whether the object may be used.
enum class SelectableType : int32_t {
  Interact = 0,         // at the object's position
  InteractBound = 5,    // at the closest point of its collider bounds
  InteractSurface = 10, // a walkable surface: where the player clicked
  CantInteract = 20,    // clicked to walk there, never used
  CantSelect = 30,      // neither clicked nor used
};
FK_ENUM(SelectableType, Interact, InteractBound, InteractSurface, CantInteract, CantSelect)

class Selectable : public engine::Component {
public:
  // Added to the distance of walkable surfaces in the searches.
  static constexpr float kAutoInteractSurfacePenalty = 2.0f;
  static constexpr float kGroupSurfacePenalty = 1.0f;

  // ---- settings ----
  SelectableType type = SelectableType::Interact;
  float use_range = 2.0f; // reach in metres beyond the player's own interact range
  std::vector<const SAction*> actions;
  std::vector<const GroupData*> groups; // the groups it belongs to at start
  // Stays switched on within this distance of the camera's focus (times the
  // global distance multiplier).
  float active_range = 40.0f;
  bool always_run_scripts = false; // switched off by distance, its behaviours keep running
  engine::Handle<engine::GameObject> outline; // shown while hovered
  bool generate_outline = false;              // make `outline` from the object's meshes
  engine::Material* outline_material = nullptr;
  bool dont_optimize = false; // never switched off by distance
  bool dont_destroy = false;  // Destroy fires onDestroy but keeps the object

  FK_REFLECT(Selectable)
  FK_FIELD(type)
  FK_FIELD(use_range)
  FK_FIELD(actions)
  FK_FIELD(groups)
  FK_FIELD(active_range)
  FK_FIELD(always_run_scripts)
  FK_FIELD(outline)
  FK_FIELD(generate_outline)
  FK_FIELD(outline_material)
  FK_FIELD(dont_optimize)
  FK_FIELD(dont_destroy)
  FK_REFLECT_END

  // ---- events ----
  engine::Event<> onSelect;
  engine::Event<PlayerCharacter*> onUse; // at the end of every Use
  engine::Event<> onDestroy;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- use ----
  // The player clicked the object.
  void Select();
  // The player standing in range uses the object at the interaction point
  // `pos`: a merge of the HUD's selected item with it, else its first auto
  // action that can run, else the world action menu; onUse fires after.
  void Use(PlayerCharacter* character, glm::vec3 pos);
  // What Use decided for the selected `slot` holding `item` (both may be
  // none): the merge or the auto action has run; the menu is left to Use.
  enum class UseResult { Nothing, Merged, AutoAction, Menu };
  UseResult UseWith(PlayerCharacter* character, ItemSlot* slot, const ItemData* item);
  // The first auto action that can run now, or nullptr.
  const AAction* FindAutoAction(PlayerCharacter* character) const;
  // The first merge action whose target group is unset or one of `other`'s
  // groups (whether it can run is not asked), or nullptr.
  const MAction* FindMergeAction(const ItemData* other) const;

  // ---- distance switch and hover ----
  // Switches the object on or off by distance (the renderer's pass);
  // `turn_off_gameobject` deactivates the whole object instead of its
  // behaviours and animation controllers.
  void SetActive(bool visible, bool turn_off_gameobject);
  void SetHover(bool value);
  // Removes the object after `delay` seconds (unless dont_destroy), then
  // fires onDestroy.
  virtual void Destroy(float delay = 0.0f);

  // ---- state ----
  engine::Transform& GetTransform() const { return transform(); }
  glm::vec3 GetPosition() const;
  bool IsHovered() const { return is_hovered; }
  // The identifier's string, "" without one.
  std::string GetUID() const;
  UniqueID* GetUniqueID() const;
  bool IsActive() const { return is_active && enabled(); }
  bool AreScriptsActive() const { return is_active || always_run_scripts; }
  bool CanBeClicked() const;
  bool CanBeInteracted() const;
  // As CanBeInteracted, and there is something to do: a use listener or actions.
  bool CanAutoInteract() const;

  // The hit-point component and the creature mover on the same object, or
  // nullptr. Their classes sit on top of this one: include their headers.
  template <typename T = Destructible> T* GetDestructible() const {
    return static_cast<T*>(destruct.Get());
  }
  template <typename T = Character> T* GetCharacter() const {
    return static_cast<T*>(character.Get());
  }

  // ---- groups ----
  void AddGroup(const GroupData* group);
  void RemoveGroup(const GroupData* group);
  bool HasGroup(const GroupData* group) const;
  // Any of them (false for none).
  bool HasGroup(const std::vector<const GroupData*>& any_groups) const;
  const std::vector<const GroupData*>& GetGroups() const { return active_groups; }

  // ---- ranges and interaction points ----
  float GetUseRange(const PlayerCharacter* character) const;
  bool IsInUseRange(const PlayerCharacter* character) const;
  // The camera's focus point is nearer than `distance`.
  bool IsNearCamera(float distance) const;
  glm::vec3 GetClosestInteractPoint(glm::vec3 pos) const;
  glm::vec3 GetClosestInteractPoint(glm::vec3 pos, glm::vec3 click_pos) const;
  // The point of the colliders' world boxes nearest to `pos` (the object's
  // position when that is nearer, or without colliders).
  glm::vec3 GetClosestPoint(glm::vec3 pos) const;

  // ---- finders ----
  // Of the objects under the pointer, the one nearest the camera.
  static Selectable* GetNearestRaycast(float range);
  static Selectable* GetNearest(glm::vec3 pos, float range);
  static Selectable* GetNearestHover(glm::vec3 pos, float range);
  // By the distance to the interaction point, surfaces 2 m farther.
  static Selectable* GetNearestAutoInteract(glm::vec3 pos, float range);
  // By the distance to the interaction point, surfaces 1 m farther.
  static Selectable* GetNearestGroup(const GroupData* group, glm::vec3 pos, float range);
  static Selectable* GetNearestGroup(const std::vector<const GroupData*>& any_groups, glm::vec3 pos,
                                     float range);
  // The first switched-on object with that identifier; nullptr for "".
  static Selectable* GetByUID(const std::string& uid);
  static const std::vector<Selectable*>& GetAllActive() { return active_list.All(); }
  static const std::vector<Selectable*>& GetAll() { return selectable_list.All(); }

  // ---- run-time state ----
  std::vector<engine::Handle<engine::Collider>> colliders; // this object and its children
  engine::Handle<engine::Component> destruct;
  engine::Handle<engine::Component> character;
  engine::Handle<UniqueID> unique_id;
  bool is_hovered = false;
  bool is_active = true;
  std::vector<engine::Handle<engine::Component>> scripts; // the object's game behaviours
  std::vector<engine::Handle<engine::Animator>> animators;
  std::vector<const GroupData*> active_groups;

private:
  template <typename Pred, typename Distance>
  static Selectable* FindNearest(float range, Pred&& accept, Distance&& distance);
  void GenerateOutline();
  void CreateMergeIndicator();

  // Both kept in creation order, so that ties go to the earlier object
  // whatever order objects were switched off and on in.
  static inline engine::InstanceList<Selectable> selectable_list{engine::InstanceOrder::Created};
  static inline engine::InstanceList<Selectable> active_list{engine::InstanceOrder::Created};
  // "FX": the holder of the merge indicators, made when the first is.
  static inline engine::Handle<engine::GameObject> fx_parent;
};

} // namespace Furrowkin
