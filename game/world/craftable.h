#pragma once
// The common base of world objects made from a definition: placed
// constructions, items lying on the ground, plants and creatures. Each knows
// its definition and ties itself to the world-state record (built
// constructions and dropped items are records of their own; designer-placed
// objects that go are remembered as removed).
//
// Subclasses that override Awake or OnDestroy call these first.

#include "game/data/craft_data.h"
#include "game/world/s_object.h"

#include "engine/core/handle.h"
#include "engine/core/instance_list.h"

#include <functional>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class GameObject;
}

namespace Furrowkin {

class Buildable;
class Destructible;
class PlantData;
class CharacterData;
class Selectable;

// The kinds of craftable whose classes sit in the layers above this one. Each
// class registers its maker from its own source file:
//
//   Plant      Plant (game/crops)
//   Character  Character, the creature mover (game/creatures)
//
// A kind without a maker makes nothing (its definitions are skipped).
enum class CraftableKind : int { Plant, Character };
constexpr int kCraftableKindCount = static_cast<int>(CraftableKind::Character) + 1;

struct CraftableMaker {
  const char* owner = nullptr; // the class that registered it
  // Makes the object of `data` (a PlantData or a CharacterData) at `pos`;
  // `stage` is a plant's growth stage (-1: the plant's own start).
  engine::GameObject* (*create)(const CraftData* data, glm::vec3 pos, int stage) = nullptr;
  // A placement preview of `data` at `pos`, recorded once its Buildable is
  // built; none when the kind is never placed by hand.
  engine::GameObject* (*create_build_mode)(const CraftData* data, glm::vec3 pos) = nullptr;
};

class Craftable : public SObject {
public:
  FK_REFLECT_DERIVED(Craftable, SObject)
  FK_REFLECT_END

  // ---- makers of the kinds built on top of this one ----
  // Logs an error when the kind already has a maker, and keeps the first.
  static bool RegisterMaker(CraftableKind kind, const CraftableMaker& maker);
  static const CraftableMaker& GetMaker(CraftableKind kind);
  // The registered maker's object, or none without a maker.
  static engine::GameObject* CreatePlant(const PlantData* data, glm::vec3 pos, int stage);
  static engine::GameObject* CreateCharacter(const CharacterData* data, glm::vec3 pos);
  static engine::GameObject* CreateCharacterBuildMode(const CharacterData* data, glm::vec3 pos);

  void Awake() override;
  void OnDestroy() override;

  // The `data` of an Item, Plant, Construction or Character; none here.
  const IdData* GetData() const override { return GetCraftData(); }
  virtual const CraftData* GetCraftData() const { return nullptr; }

  // Kills its hit points (with loot), else takes an item away, else removes
  // the object through its selectable.
  virtual void Destroy();

  Selectable* GetSelectable() const;
  Destructible* GetDestructible() const;
  Buildable* GetBuildable() const;

  // ---- class-wide ----
  static Craftable* GetNearest(glm::vec3 pos, float range);
  static const std::vector<Craftable*>& GetAll() { return craftable_list.All(); }
  // By kind of data: an item of 1, a plant, a built construction, a creature.
  static engine::GameObject* Create(const CraftData* data, glm::vec3 pos);

  // ---- cached components of the same object ----
  engine::Handle<Selectable> cselect;
  engine::Handle<engine::Component> cdestruct;
  engine::Handle<engine::Component> cbuildable;

private:
  static inline engine::InstanceList<Craftable> craftable_list;
};

} // namespace Furrowkin
