#pragma once
// A storage chest: an inventory of the world-state record under the
// object's unique identifier, filled from `starting_items` on the chest's
// first appearance only. Using it opens the player's storage panel through
// the class's `onOpen` event.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"
#include "game/data/s_data.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Furrowkin {

class PlayerCharacter;
class SData;
class UniqueID;

class Storage : public engine::Component {
public:
  // ---- settings ----
  int storage_size = 10;                    // slots
  std::vector<const SData*> starting_items; // items (one each) and loot entries

  FK_REFLECT(Storage)
  FK_FIELD(storage_size)
  FK_FIELD(starting_items)
  FK_REFLECT_END

  // ---- events ----
  // (storage, player, identifier, slots): the player's storage panel opens.
  static inline engine::Event<Storage*, PlayerCharacter*, const std::string&, int> onOpen;

  // ---- run-time state ----
  engine::Handle<UniqueID> unique_id;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OpenStorage(PlayerCharacter* player);
  std::string GetUID() const;
  // The chest holds at least one item.
  bool HasContents() const;
  // Lays every stack on the ground beside the chest and empties its record
  // (a chest picked up or broken loses nothing).
  void DropContents();

  static Storage* GetNearest(glm::vec3 pos, float range);
  static const std::vector<Storage*>& GetAll() { return storage_list.All(); }

private:
  static inline engine::InstanceList<Storage> storage_list;
};

} // namespace Furrowkin
