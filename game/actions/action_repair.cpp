#include "game/actions/action_repair.h"

#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/core/inventory_data.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_anim.h"
#include "game/world/destructible.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionRepair)

bool ActionRepair::CanDoAction(PlayerCharacter*, ItemSlot*, ItemSlot* slot_other) const {
  const ItemData* item = ActionTools::ItemIn(slot_other);
  if (!item || (merge_target && !item->HasGroup(merge_target))) return false;
  return item->durability_type == DurabilityType::UsageTime ||
         item->durability_type == DurabilityType::UsageCount;
}

void ActionRepair::DoAction(PlayerCharacter* character, ItemSlot* slot,
                            ItemSlot* slot_other) const {
  if (!character) return;
  InventorySlot kit = ActionTools::SlotOf(slot);
  InventorySlot repaired = ActionTools::SlotOf(slot_other);
  character->TriggerAnim(PlayerCharacterAnim::AnimName(character, &PlayerCharacterAnim::use_anim),
                         character->GetPosition());
  character->TriggerProgressBusy(this, duration, [kit, repaired] {
    std::shared_ptr<InventoryItemData> kit_item = kit.GetInventoryItem();
    std::shared_ptr<InventoryItemData> worn = repaired.GetInventoryItem();
    const ItemData* worn_data = worn ? worn->GetItem() : nullptr;
    if (!kit_item || !worn_data) return;
    worn->durability = worn_data->durability;
    kit.inventory->AddItemDurability(kit.slot, -1.0f);
  });
}

bool ActionRepair::CanDoAction(PlayerCharacter*, ItemSlot*, Selectable* select) const {
  if (!select || (merge_target && !select->HasGroup(merge_target))) return false;
  Destructible* destruct = select->GetDestructible();
  return destruct && destruct->target_team == AttackTeam::Ally;
}

// The hit points go back through Heal, which stores them: a repaired fence
// stays repaired after a reload.
void ActionRepair::DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const {
  if (!character || !select) return;
  InventorySlot kit = ActionTools::SlotOf(slot);
  engine::Handle<Selectable> target(select);
  character->TriggerAnim(PlayerCharacterAnim::AnimName(character, &PlayerCharacterAnim::use_anim),
                         select->GetPosition());
  character->TriggerProgressBusy(this, duration, [kit, target] {
    Selectable* repaired = target.Get();
    Destructible* destruct = repaired ? repaired->GetDestructible() : nullptr;
    if (!kit.GetInventoryItem() || !destruct) return;
    destruct->Heal(destruct->GetMaxHP());
    kit.inventory->AddItemDurability(kit.slot, -1.0f);
  });
}

} // namespace Furrowkin
