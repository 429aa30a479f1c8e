#include "game/world/craftable.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "game/data/character_data.h"
#include "game/data/construction_data.h"
#include "game/data/item_data.h"
#include "game/data/plant_data.h"
#include "game/world/buildable.h"
#include "game/world/construction.h"
#include "game/world/destructible.h"
#include "game/world/item.h"
#include "game/world/selectable.h"

#include <array>
#include <string>

namespace Furrowkin {

FK_COMPONENT(Craftable)

void Craftable::Awake() {
  SObject::Awake();
  craftable_list.Add(this);
  cselect = engine::Handle<Selectable>(gameObject().GetComponent<Selectable>());
  // Kept as a handle to the base component, so the header can do with a forward declaration of
  // Destructible; the same goes for cbuildable.
  cdestruct = engine::Handle<engine::Component>(gameObject().GetComponent<Destructible>());
  cbuildable = engine::Handle<engine::Component>(gameObject().GetComponent<Buildable>());
}

void Craftable::OnDestroy() {
  craftable_list.Remove(this);
  SObject::OnDestroy();
}

Selectable* Craftable::GetSelectable() const {
  return cselect.Get();
}

Destructible* Craftable::GetDestructible() const {
  // The cast relies on Awake having stored a Destructible or null here; no other component type
  // may be put into this handle.
  return static_cast<Destructible*>(cdestruct.Get());
}

Buildable* Craftable::GetBuildable() const {
  return static_cast<Buildable*>(cbuildable.Get());
}

void Craftable::Destroy() {
  // The order matters: an object with hit points dies properly and drops its loot, even if it is
  // also an item.
  if (Destructible* destructible = GetDestructible()) {
    destructible->Kill();
  } else if (auto* item = dynamic_cast<Item*>(this)) {
    item->DestroyItem();
  } else if (Selectable* select = GetSelectable()) {
    select->Destroy(0.0f);
  } else {
    engine::GameObject::Destroy(&gameObject());
  }
}

Craftable* Craftable::GetNearest(glm::vec3 pos, float range) {
  // No filter here: placement ghosts and dead objects awaiting removal can be returned, unlike
  // with Construction::GetNearest.
  return craftable_list.GetNearest(pos, range);
}

engine::GameObject* Craftable::Create(const CraftData* data, glm::vec3 pos) {
  if (!data) return nullptr;
  if (const ItemData* item = data->GetItem()) {
    Item* created = Item::Create(item, pos, 1);
    return created ? &created->gameObject() : nullptr;
  }
  if (const PlantData* plant = data->GetPlant()) return CreatePlant(plant, pos, -1);
  if (const ConstructionData* construction = data->GetConstruction()) {
    Construction* created = Construction::Create(construction, pos);
    return created ? &created->gameObject() : nullptr;
  }
  if (const CharacterData* character = data->GetCharacter()) return CreateCharacter(character, pos);
  return nullptr;
}

namespace {

std::array<CraftableMaker, kCraftableKindCount>& Makers() {
  static std::array<CraftableMaker, kCraftableKindCount> makers;
  return makers;
}

} // namespace

bool Craftable::RegisterMaker(CraftableKind kind, const CraftableMaker& maker) {
  CraftableMaker& entry = Makers()[static_cast<size_t>(kind)];
  if (entry.owner) {
    engine::LogError(std::string("Craftable maker registered twice: ") + entry.owner + ", " +
                     (maker.owner ? maker.owner : "?"));
    return false;
  }
  entry = maker;
  return true;
}

const CraftableMaker& Craftable::GetMaker(CraftableKind kind) {
  return Makers()[static_cast<size_t>(kind)];
}

engine::GameObject* Craftable::CreatePlant(const PlantData* data, glm::vec3 pos, int stage) {
  const CraftableMaker& maker = GetMaker(CraftableKind::Plant);
  return data && maker.create ? maker.create(data, pos, stage) : nullptr;
}

engine::GameObject* Craftable::CreateCharacter(const CharacterData* data, glm::vec3 pos) {
  const CraftableMaker& maker = GetMaker(CraftableKind::Character);
  return data && maker.create ? maker.create(data, pos, -1) : nullptr;
}

engine::GameObject* Craftable::CreateCharacterBuildMode(const CharacterData* data, glm::vec3 pos) {
  const CraftableMaker& maker = GetMaker(CraftableKind::Character);
  return data && maker.create_build_mode ? maker.create_build_mode(data, pos) : nullptr;
}

} // namespace Furrowkin
