#pragma once
// An item lying in the world: dropped by the player, spilled by a broken
// chest, left as loot, or placed in the scene by its author. Using it makes
// the player take it. A dropped one is a record in the world-state record's
// `dropped_items` (re-created each time its scene starts); a placed one that
// is taken is remembered as removed. Food on the ground spoils into its
// container, and animals eat from a pile one at a time.

#include "game/data/item_data.h"
#include "game/world/craftable.h"

#include "engine/content/template.h"
#include "engine/core/event.h"
#include "engine/core/instance_list.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Furrowkin {

class DroppedItemData;
class IdData;
class PlayerCharacter;
class UniqueID;
class Zone;

class Item : public Craftable {
public:
  // ---- settings ----
  const ItemData* data = nullptr;
  int quantity = 1;
  float auto_collect_range = 0.0f; // a player this close takes it; off at 0.1 or less
  bool snap_to_ground = true;
  std::string take_audio;
  const engine::Template* take_fx = nullptr;

  FK_REFLECT_DERIVED(Item, Craftable)
  FK_FIELD(data)
  FK_FIELD(quantity)
  FK_FIELD(auto_collect_range)
  FK_FIELD(snap_to_ground)
  FK_FIELD(take_audio)
  FK_FIELD(take_fx)
  FK_REFLECT_END

  // ---- events ----
  engine::Event<PlayerCharacter*> onTake; // the player who took it (none for no one)
  engine::Event<> onDestroy;
  // Class-wide, for the avatar (which sits above): a player used an item
  // lying in the world, or came within its auto-collect range as the nearest
  // player. The player's own inventory takes it.
  static inline engine::Event<Item*, PlayerCharacter*> onAnyUse;
  static inline engine::Event<Item*, PlayerCharacter*> onAnyAutoCollect;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  const CraftData* GetCraftData() const override { return data; }

  // ---- making ----
  // A new dropped item with the definition's full durability. None, and no
  // record, when the item has no model to lie in the world.
  static Item* Create(const ItemData* data, glm::vec3 pos, int quantity);
  // The same keeping a stack's durability and identity.
  static Item* Create(const ItemData* data, glm::vec3 pos, int quantity, float durability,
                      const std::string& uid);
  // Lays every stack of storage `uid` on the ground within 1 of `center`
  // and takes it out of the storage; what cannot lie there stays in it.
  static void DropStorage(const std::string& uid, glm::vec3 center);
  // Re-creates the dropped item `uid` under `parent` when it lies in the
  // current scene.
  static Item* Spawn(const std::string& uid, engine::Transform* parent);

  // ---- going ----
  // Taken by `taker` (its content is already in an inventory).
  void TakeItem(PlayerCharacter* taker = nullptr);
  void DestroyItem();
  // Its durability ran out: it leaves its container (an empty bottle).
  void SpoilItem();
  // One bite of the pile.
  void EatItem();

  std::string GetUID() const;
  bool HasUID() const;
  bool HasGroup(const GroupData* group) const;
  std::shared_ptr<DroppedItemData> SaveData() const;
  // The ground lies within reach straight below.
  bool IsGrounded() const;
  // How far the ground is below (negative: above).
  float GetGroundDist() const;

  // ---- class-wide ----
  static Item* GetNearest(glm::vec3 pos, float range);
  static int CountInRange(glm::vec3 pos, float range);
  static int CountInRange(const IdData* data, glm::vec3 pos, float range);
  static int CountInRegion(const IdData* data, const Zone* zone);
  static std::vector<Item*> GetAllOf(const IdData* data);
  static Item* GetByUID(const std::string& uid);
  static const std::vector<Item*>& GetAll() { return item_list.All(); }

  // ---- run-time state ----
  bool was_spawned = false;
  engine::Handle<UniqueID> unique_id;

private:
  static Item* Instantiate(const ItemData* data, glm::vec3 pos,
                           const std::shared_ptr<DroppedItemData>& record,
                           engine::Transform* parent);

  // SaveData(), kept while the record's dropped items stay as they were.
  const DroppedItemData* CurrentSaveData();

  bool destroyed_ = false;
  std::shared_ptr<DroppedItemData> saved_;
  uint64_t saved_record_ = 0; // the record's serial number
  int32_t saved_version_ = 0;
  static inline engine::InstanceList<Item> item_list;
};

} // namespace Furrowkin
