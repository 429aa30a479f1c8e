#pragma once
// A source that refills over time: a berry bush, a fishing spot. It holds a
// few items (one more every `item_spawn_time` game hours, up to `item_max`),
// shows one model per item held, and using it gives the player one of its
// items. The count survives saves under "<uid>_amount"; the refill timer
// starts again from 0 after a load.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "game/data/item_data.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Furrowkin {

class PlayerCharacter;
class UniqueID;

class ItemProvider : public engine::Component {
public:
  static constexpr float kTakeDuration = 0.5f;

  // ---- settings ----
  float item_spawn_time = 2.0f; // game hours per new item
  int item_max = 3;
  std::vector<const ItemData*> items;                          // one drawn at random each time
  bool auto_take = true;                                       // using the object takes an item
  std::vector<engine::Handle<engine::GameObject>> item_models; // model i shows while more than i
  std::string take_sound;
  std::string take_anim = "Take";

  FK_REFLECT(ItemProvider)
  FK_FIELD(item_spawn_time, engine::FieldOptions::Range(0.01, 10000))
  FK_FIELD(item_max, engine::FieldOptions::Range(1, 1000))
  FK_FIELD(items)
  FK_FIELD(auto_take)
  FK_FIELD(item_models)
  FK_FIELD(take_sound)
  FK_FIELD(take_anim)
  FK_REFLECT_END

  void Awake() override;
  void Start() override;
  void Update() override;

  // Count minus one, never below 0, stored.
  void RemoveItem();
  // The player gains `quantity` of one item drawn from `items` (onAnyGive).
  void GainItem(PlayerCharacter* player, int quantity);
  void PlayTakeSound();
  bool HasItem() const { return nb_item > 0; }
  int GetNbItem() const { return nb_item; }
  std::string GetAmountUID() const;

  // Class-wide, for the avatar (which sits above): a player used a provider
  // that gives by itself (auto_take), and the player takes one item from it;
  // and a player gains `quantity` of `item` from the provider at `from`, into
  // its inventory.
  static inline engine::Event<ItemProvider*, PlayerCharacter*> onAnyUse;
  static inline engine::Event<PlayerCharacter*, const ItemData*, int, glm::vec3> onAnyGive;

  // ---- run-time state ----
  engine::Handle<UniqueID> unique_id;
  int nb_item = 1;
  float item_progress = 0.0f; // game hours since the last refill

private:
  void OnUse(PlayerCharacter* player);
  void Store();
};

} // namespace Furrowkin
