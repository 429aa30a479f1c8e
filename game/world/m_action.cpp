#include "game/world/m_action.h"

#include "game/data/item_data.h"

#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_ASSET(MAction)

void MAction::DoAction(PlayerCharacter*, ItemSlot*, ItemSlot*) const {}
void MAction::DoAction(PlayerCharacter*, ItemSlot*, Selectable*) const {}

bool MAction::AcceptsItem(const ItemData* item) const {
  return item && (!merge_target || item->HasGroup(merge_target));
}

// The slot and world-object sides of the merge defaults need the item of a
// slot and the groups and use range of world objects; until those classes
// are wired in here, the defaults answer "cannot merge" so that nothing runs
// half-checked.
bool MAction::CanDoAction(PlayerCharacter*, ItemSlot*, ItemSlot*) const {
  return false;
}
bool MAction::CanDoAction(PlayerCharacter*, ItemSlot*, Selectable*) const {
  return false;
}
// From an item's menu; without a target group no object can ever be found.
bool MAction::CanDoAction(PlayerCharacter*, ItemSlot*) const {
  return false;
}
void MAction::DoAction(PlayerCharacter*, ItemSlot*) const {}

} // namespace Furrowkin
