#include "game/creatures/animal_food.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/crops/plant.h"
#include "game/world/item.h"
#include "game/world/item_stack.h"

namespace Furrowkin {

FK_COMPONENT(AnimalFood)

void AnimalFood::Awake() {
  food_list.Add(this);
  engine::GameObject& object = gameObject();
  item = engine::Handle<Item>(object.GetComponent<Item>());
  stack = engine::Handle<ItemStack>(object.GetComponent<ItemStack>());
  plant = engine::Handle<Plant>(object.GetComponent<Plant>());
}

void AnimalFood::OnDestroy() {
  food_list.Remove(this);
}

void AnimalFood::EatFood() {
  if (Item* food = item.Get()) food->EatItem();
  if (ItemStack* food = stack.Get()) food->RemoveItem(1);
  if (Plant* food = plant.Get()) food->KillNoLoot();
}

bool AnimalFood::CanBeEaten() const {
  const ItemStack* food = stack.Get();
  return !food || food->GetItemCount() > 0;
}

AnimalFood* AnimalFood::GetNearest(const GroupData* group, glm::vec3 pos, float range) {
  return food_list.GetNearestIf(pos, range, [group](const AnimalFood* food) {
    return (!group || !food->food_group || food->food_group == group) && food->CanBeEaten() &&
           !food->IsDestroying();
  });
}

AnimalFood* AnimalFood::GetNearest(glm::vec3 pos, float range) {
  return food_list.GetNearestIf(pos, range, [](const AnimalFood* food) {
    return food->CanBeEaten() && !food->IsDestroying();
  });
}

} // namespace Furrowkin
