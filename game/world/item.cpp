#include "game/world/item.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics.h"
#include "game/core/inventory_data.h"
#include "game/core/player_data.h"
#include "game/core/scene_nav.h"
#include "game/core/scene_restorers.h"
#include "game/core/the_audio.h"
#include "game/core/the_game.h"
#include "game/core/unique_id.h"
#include "game/world/avatar.h"
#include "game/world/selectable.h"
#include "game/world/zone.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace Furrowkin {

FK_COMPONENT(Item)

namespace {

constexpr float kGroundRayStart = 0.5f; // rays start this far above the item
// Measured from the raised start, so ground counts as reached down to 0.1 below the item (0.6 -
// 0.5).
constexpr float kGroundedReach = 0.6f;
// Leaves 20 units of search below the item once the raised start is taken off.
constexpr float kGroundSearch = 20.5f;
constexpr float kGroundAboveStart = 5.0f;
constexpr float kGroundAboveSearch = 5.1f;
constexpr float kTakeVolume = 0.8f;
const glm::vec3 kDown{0.0f, -1.0f, 0.0f};

// Items lying in another scene spoil when that scene is next played: their
// own frame sees the spent durability and spoils them the same way.
void SpoilLying(const std::string& uid) {
  if (Item* item = Item::GetByUID(uid)) item->SpoilItem();
}

FK_SCENE_RESTORER(
    Items, "Item",
    [](const std::string& uid, engine::Transform* parent) { Item::Spawn(uid, parent); },
    &SpoilLying);

} // namespace

// ---- lifecycle ----

void Item::Awake() {
  Craftable::Awake();
  item_list.Add(this);
  unique_id = engine::Handle<UniqueID>(gameObject().GetComponent<UniqueID>());
  if (Selectable* select = GetSelectable())
    select->onUse.AddListener(this, [this](PlayerCharacter* character) {
      if (character) onAnyUse.Invoke(this, character);
    });
}

void Item::Start() {
  PlayerData* record = PlayerData::Get();
  // Applies to placed items, which come back with their scene even after being taken. Spawned ones
  // have their own entry instead. Instantiate sets `was_spawned` after the object is built, so
  // this check relies on Start running later than that.
  if (!was_spawned && record && record->IsObjectRemoved(GetUID())) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  // A positive distance moves the item down and a negative one up, because kDown is scaled by it.
  // When no ground is found the distance is 0 and the item stays put.
  if (snap_to_ground && !IsGrounded())
    transform().SetPosition(transform().Position() + kDown * GetGroundDist());
}

void Item::Update() {
  // Only a dropped item that can spoil, or one that a player collects by
  // coming near, has anything to check each frame; the others sleep for good.
  const bool can_spoil = was_spawned && data && data->HasDurability();
  if (!can_spoil && auto_collect_range <= 0.1f) {
    SleepUpdate();
    return;
  }
  TheGame* game = TheGame::Get();
  if (destroyed_ || (game && game->IsPaused())) return;

  if (can_spoil) {
    const Selectable* select = GetSelectable();
    const DroppedItemData* saved = CurrentSaveData();
    // The same outcome as the controller's ageing walk: it leaves its container.
    if (select && select->IsActive() && saved && saved->durability <= 0.0f) {
      SpoilItem();
      return;
    }
  }

  if (auto_collect_range > 0.1f) {
    if (PlayerCharacter* character = Avatar::GetNearest(transform().Position(), auto_collect_range))
      onAnyAutoCollect.Invoke(this, character);
  }
}

void Item::OnDestroy() {
  // DestroyItem has already taken its item off the list; this covers objects destroyed by another
  // way, such as the one in Start.
  item_list.Remove(this);
  Craftable::OnDestroy();
}

// ---- making ----

Item* Item::Create(const ItemData* data, glm::vec3 pos, int quantity) {
  return data ? Create(data, pos, quantity, data->durability, std::string()) : nullptr;
}

Item* Item::Create(const ItemData* data, glm::vec3 pos, int quantity, float durability,
                   const std::string& uid) {
  PlayerData* record = PlayerData::Get();
  if (!data || !record) return nullptr;
  // Checked before anything is recorded: a record without an object would
  // come back as nothing on every load, and the items with it.
  if (!data->CanBeDropped() || !data->item_prefab->IsUsable()) {
    engine::LogWarning("Item can't be dropped (no world template): " + data->id);
    return nullptr;
  }
  // The entry comes first because Instantiate copies the quantity and identifier from it. If
  // building the object fails, the entry is removed again so that it does not outlive the attempt.
  const std::string scene = SceneNav::GetCurrentScene();
  std::shared_ptr<DroppedItemData> saved =
      uid.empty() ? record->AddDroppedItem(data->id, scene, pos, quantity, durability)
                  : record->AddDroppedItem(data->id, scene, pos, quantity, durability, uid);
  Item* item = Instantiate(data, pos, saved, nullptr);
  if (!item) record->RemoveDroppedItem(saved->uid);
  return item;
}

void Item::DropStorage(const std::string& uid, glm::vec3 center) {
  if (uid.empty() || !InventoryData::Exists(uid)) return;
  std::shared_ptr<InventoryData> storage = InventoryData::Get(InventoryType::Storage, uid);
  if (!storage || storage->type != InventoryType::Storage) return;
  std::vector<int> spilled;
  for (const auto& [slot, content] : storage->items) {
    const ItemData* item = content ? content->GetItem() : nullptr;
    if (!item || content->quantity <= 0) continue;
    const float radius = engine::Random::Range(0.5f, 1.0f);
    const float angle = engine::Random::Range(0.0f, glm::two_pi<float>());
    glm::vec3 pos = center + glm::vec3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    if (Create(item, pos, content->quantity, content->durability, content->uid))
      spilled.push_back(slot);
  }
  for (int slot : spilled) storage->items.Remove(slot);
}

Item* Item::Spawn(const std::string& uid, engine::Transform* parent) {
  PlayerData* record = PlayerData::Get();
  std::shared_ptr<DroppedItemData> saved = record ? record->GetDroppedItem(uid) : nullptr;
  // Entries of all scenes share one record, so one that belongs elsewhere is refused here.
  if (!saved || saved->scene != SceneNav::GetCurrentScene()) return nullptr;
  const ItemData* data = ItemData::Get(saved->item_id);
  if (!data || !data->CanBeDropped()) return nullptr;
  return Instantiate(data, saved->pos, saved, parent);
}

Item* Item::Instantiate(const ItemData* data, glm::vec3 pos,
                        const std::shared_ptr<DroppedItemData>& saved, engine::Transform* parent) {
  engine::GameObject* object = data->item_prefab->Instantiate(pos, parent);
  Item* item = object ? object->GetComponent<Item>() : nullptr;
  if (!item) {
    engine::LogWarning("Item template has no Item component: " + data->id);
    if (object) engine::GameObject::Destroy(object);
    return nullptr;
  }
  item->data = data;
  item->was_spawned = true;
  item->quantity = saved->quantity;
  // The handle is filled by Awake, so this needs Awake to have run while the template was being
  // instantiated. From here on GetUID leads to the saved entry.
  if (UniqueID* id = item->unique_id.Get()) id->SetUID(saved->uid);
  return item;
}

// ---- going ----

void Item::TakeItem(PlayerCharacter* taker) {
  if (destroyed_) return;
  // Listeners run while the item is still whole, as GoldCoin needs its definition and quantity.
  // The position is copied before the destruction for the effect below.
  onTake.Invoke(taker);
  const glm::vec3 pos = transform().Position();
  DestroyItem();
  if (!take_audio.empty()) TheAudio::SFX("item", take_audio, kTakeVolume);
  if (take_fx) take_fx->Instantiate(pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Item::DestroyItem() {
  if (destroyed_) return;
  // Set before any listener runs, so a callback that takes, spoils, eats or destroys this item
  // again returns at once.
  destroyed_ = true;
  if (PlayerData* record = PlayerData::Get()) {
    // A spawned item is forgotten by dropping its entry. A placed one must be noted as removed, or
    // Start would let it appear again.
    if (was_spawned)
      record->RemoveDroppedItem(GetUID());
    else
      record->RemoveObject(GetUID());
  }
  item_list.Remove(this);
  onDestroy.Invoke();
  if (Selectable* select = GetSelectable())
    select->Destroy(0.0f);
  else
    engine::GameObject::Destroy(&gameObject());
}

void Item::SpoilItem() {
  if (destroyed_) return;
  // The container takes over the whole stack, so 3 spoiled items leave 3 containers in one pile.
  // It is made before DestroyItem, while position and quantity are still at hand.
  if (data && data->container_data) Create(data->container_data, transform().Position(), quantity);
  DestroyItem();
}

void Item::EatItem() {
  if (destroyed_) return;
  quantity -= 1;
  // Writes the smaller pile back so a reload shows it: 3 becomes 2 here and in the entry. At 1 the
  // count reaches 0 and the item goes.
  if (std::shared_ptr<DroppedItemData> saved = SaveData()) saved->quantity = quantity;
  if (quantity <= 0) DestroyItem();
}

// ---- state ----

std::string Item::GetUID() const {
  const UniqueID* id = unique_id.Get();
  return id ? id->unique_id : std::string();
}

bool Item::HasUID() const {
  return !GetUID().empty();
}

bool Item::HasGroup(const GroupData* group) const {
  // The definition's answer is final when there is one; the selectable's groups matter just for
  // items without a definition.
  if (data) return data->HasGroup(group);
  const Selectable* select = GetSelectable();
  return select && select->HasGroup(group);
}

std::shared_ptr<DroppedItemData> Item::SaveData() const {
  PlayerData* record = PlayerData::Get();
  return record ? record->GetDroppedItem(GetUID()) : nullptr;
}

// Thousands of spoiling items check their record every frame: the entry
// found is kept until the record's dropped items change (any add, replace or
// removal counts as a change) or another record becomes current.
const DroppedItemData* Item::CurrentSaveData() {
  PlayerData* record = PlayerData::Get();
  if (!record) return nullptr;
  const int32_t version = record->dropped_items.Version();
  // Both numbers are needed, since two different records can stand at the same version. A null
  // result is kept as well, so a missing entry is not searched for again until something changes.
  if (record->Serial() != saved_record_ || version != saved_version_) {
    saved_ = SaveData();
    saved_record_ = record->Serial();
    saved_version_ = version;
  }
  return saved_.get();
}

bool Item::IsGrounded() const {
  const glm::vec3 origin = transform().Position() - kDown * kGroundRayStart;
  return engine::Physics::Raycast(origin, kDown, kGroundedReach);
}

float Item::GetGroundDist() const {
  engine::RaycastHit hit;
  const glm::vec3 pos = transform().Position();
  // With ground 2 below, the ray from 0.5 above hits at 2.5 and gives 2.0.
  if (engine::Physics::Raycast(pos - kDown * kGroundRayStart, kDown, hit, kGroundSearch))
    return hit.distance - kGroundRayStart;
  // Reached when nothing lies below. Ground 2 above the item is hit at 3.0 from the raised start
  // and gives -2.0.
  if (engine::Physics::Raycast(pos - kDown * kGroundAboveStart, kDown, hit, kGroundAboveSearch))
    return hit.distance - kGroundAboveStart;
  return 0.0f;
}

// ---- class-wide ----

Item* Item::GetNearest(glm::vec3 pos, float range) {
  return item_list.GetNearest(pos, range);
}

int Item::CountInRange(glm::vec3 pos, float range) {
  return item_list.CountInRange(pos, range);
}

int Item::CountInRange(const IdData* of, glm::vec3 pos, float range) {
  int count = 0;
  for (const Item* item : item_list.All())
    if (item->data == of && glm::distance(item->transform().Position(), pos) < range) ++count;
  return count;
}

int Item::CountInRegion(const IdData* of, const Zone* zone) {
  if (!zone) return 0;
  int count = 0;
  for (const Item* item : item_list.All())
    if (item->data == of && zone->IsInside(item->transform().Position())) ++count;
  return count;
}

std::vector<Item*> Item::GetAllOf(const IdData* of) {
  std::vector<Item*> out;
  for (Item* item : item_list.All())
    if (item->data == of) out.push_back(item);
  return out;
}

// Through the identifier registry: the ageing walk asks every frame after
// items of other scenes whose time is up, which are not here to be found.
Item* Item::GetByUID(const std::string& uid) {
  if (uid.empty()) return nullptr;
  engine::GameObject* object = UniqueID::GetByID(uid);
  Item* item = object ? object->GetComponent<Item>() : nullptr;
  // The identifier may belong to an object that is no item, or to an item that DestroyItem has
  // already taken off the list; both give nullptr.
  return item && item_list.Contains(item) ? item : nullptr;
}

} // namespace Furrowkin
