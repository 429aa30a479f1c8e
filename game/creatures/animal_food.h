#pragma once
// Marks what livestock can eat: an item lying on the ground, an item stack
// (a feed trough holding hay) or a plant. Eating takes one unit: one of the
// item's quantity, one item of the stack, or the whole plant (killed without
// loot). An empty stack is not food until it is filled again.

#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"

#include "engine/core/component.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Furrowkin {

class GroupData;
class Item;
class ItemStack;
class Plant;

class AnimalFood : public engine::Component {
public:
  // ---- settings ----
  const GroupData* food_group = nullptr; // none: any eater takes it

  FK_REFLECT(AnimalFood)
  FK_FIELD(food_group)
  FK_REFLECT_END

  // ---- lifecycle ----
  void Awake() override;
  void OnDestroy() override;

  // Takes one unit of it.
  void EatFood();
  bool CanBeEaten() const;

  // ---- class-wide ----
  // The nearest edible food of `group` strictly closer than `range`; food
  // without a group suits every eater and an eater without one eats any food.
  static AnimalFood* GetNearest(const GroupData* group, glm::vec3 pos, float range);
  static AnimalFood* GetNearest(glm::vec3 pos, float range);
  static const std::vector<AnimalFood*>& GetAll() { return food_list.All(); }

  // ---- run-time state ----
  engine::Handle<Item> item;
  engine::Handle<ItemStack> stack;
  engine::Handle<Plant> plant;

private:
  static inline engine::InstanceList<AnimalFood> food_list;
};

} // namespace Furrowkin
