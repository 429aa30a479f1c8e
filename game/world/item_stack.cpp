/*
 * Keeps a pile's count in the player record rather than in the component: GetItemCount reads it
 * and SetCount writes it, both under the key from GetCountUID. Awake has to find the UniqueID
 * first, because Start already needs that key to seed the record. From then on Update polls the
 * count and switches the model to match, so code that changes the count has nothing to refresh.
 */
#include "game/world/item_stack.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/core/player_data.h"
#include "game/core/unique_id.h"
#include "game/world/selectable.h"

#include <algorithm>

namespace Furrowkin {

FK_COMPONENT(ItemStack)

void ItemStack::Awake() {
  stack_list.Add(this);
  selectable = engine::Handle<Selectable>(gameObject().GetComponent<Selectable>());
  unique_id = engine::Handle<UniqueID>(gameObject().GetComponent<UniqueID>());
}

void ItemStack::Start() {
  const PlayerData* record = PlayerData::Get();
  // A stored count wins over item_start, so a pile that already has an entry is not filled again.
  if (record && !record->HasCustomInt(GetCountUID())) SetCount(item_start);
}

void ItemStack::Update() {
  engine::GameObject* mesh = item_mesh.Get();
  const bool show = GetItemCount() > 0;
  if (mesh && mesh->ActiveSelf() != show) mesh->SetActive(show);
}

void ItemStack::OnDestroy() {
  stack_list.Remove(this);
}

int ItemStack::GetItemCount() const {
  const PlayerData* record = PlayerData::Get();
  return record ? std::max(record->GetCustomInt(GetCountUID()), 0) : 0;
}

void ItemStack::AddItem(int value) {
  SetCount(GetItemCount() + value);
}

void ItemStack::RemoveItem(int value) {
  // Holding 3 and removing 5 stores max(-2, 0) = 0.
  SetCount(std::max(GetItemCount() - value, 0));
}

void ItemStack::SetCount(int count) {
  if (PlayerData* record = PlayerData::Get()) record->SetCustomInt(GetCountUID(), count);
}

std::string ItemStack::GetCountUID() const {
  const std::string uid = GetUID();
  return uid.empty() ? std::string() : uid + "_count";
}

std::string ItemStack::GetUID() const {
  const UniqueID* id = unique_id.Get();
  return id ? id->unique_id : std::string();
}

ItemStack* ItemStack::GetNearest(glm::vec3 pos, float range) {
  return stack_list.GetNearest(pos, range);
}

} // namespace Furrowkin
