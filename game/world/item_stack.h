#pragma once
// A pile that holds a count of one item: a wood pile, a stone heap. The count
// lives only in the world-state record (under "<uid>_count"); the pile's
// model shows while it holds anything.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"
#include "game/data/item_data.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Furrowkin {

class Selectable;
class UniqueID;

class ItemStack : public engine::Component {
public:
  // ---- settings ----
  const ItemData* item = nullptr; // the only item it takes
  int item_start = 0;
  int item_max = 20;
  engine::Handle<engine::GameObject> item_mesh; // shown while the count is above 0

  FK_REFLECT(ItemStack)
  FK_FIELD(item)
  FK_FIELD(item_start, engine::FieldOptions::Range(0, 1000000))
  FK_FIELD(item_max, engine::FieldOptions::Range(1, 1000000))
  FK_FIELD(item_mesh)
  FK_REFLECT_END

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  int GetItemCount() const;
  bool AcceptsItem(const ItemData* other) const { return other && other == item; }
  void AddItem(int value);    // no upper limit here
  void RemoveItem(int value); // never below 0
  std::string GetCountUID() const;
  std::string GetUID() const;

  static ItemStack* GetNearest(glm::vec3 pos, float range);
  static const std::vector<ItemStack*>& GetAll() { return stack_list.All(); }

  engine::Handle<Selectable> selectable;
  engine::Handle<UniqueID> unique_id;

private:
  void SetCount(int count);
  static inline engine::InstanceList<ItemStack> stack_list;
};

} // namespace Furrowkin
