#include "game/actions/action_dig_auto.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/core/inventory_data.h"
#include "game/crops/dig_spot.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_anim.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionDigAuto)

namespace {

// The first equipped slot holding an item of the group, or -1.
int EquippedSlotInGroup(const PlayerCharacter* character, const GroupData* group) {
  std::shared_ptr<InventoryData> equipment = character ? character->GetEquipData() : nullptr;
  if (!equipment || !group) return -1;
  for (const auto& entry : equipment->items) {
    const std::shared_ptr<InventoryItemData>& content = entry.value;
    const ItemData* item = content ? content->GetItem() : nullptr;
    if (item && content->quantity > 0 && item->HasGroup(group)) return entry.key;
  }
  return -1;
}

} // namespace

bool ActionDigAuto::CanDoAction(PlayerCharacter* character, Selectable*) const {
  return EquippedSlotInGroup(character, required_item) >= 0 &&
         ActionTools::HasEnergy(character, energy);
}

void ActionDigAuto::DoAction(PlayerCharacter* character, Selectable* select) const {
  DigSpot* spot = select ? select->gameObject().GetComponent<DigSpot>() : nullptr;
  if (!character || !spot) return;
  character->TriggerAnim(PlayerCharacterAnim::AnimName(character, &PlayerCharacterAnim::dig_anim),
                         spot->transform().Position());
  engine::Handle<DigSpot> target(spot);
  const GroupData* tools = required_item;
  float cost = energy;
  character->TriggerProgressBusy(this, 1.5f, [character, target, tools, cost] {
    if (DigSpot* dig = target.Get()) dig->Dig();
    ActionTools::SpendEnergy(character, cost);
    int slot = EquippedSlotInGroup(character, tools);
    if (std::shared_ptr<InventoryData> equipment = character->GetEquipData();
        equipment && slot >= 0)
      equipment->AddItemDurability(slot, -1.0f);
  });
}

} // namespace Furrowkin
