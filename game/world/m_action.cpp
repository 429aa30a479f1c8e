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

// The slot and world-object sides of the merge defaults need ItemSlot and
// Selectable, which live above this folder's definitions; until they are
// wired in, these answer "cannot merge" so nothing runs half-checked.
bool MAction::CanDoAction(PlayerCharacter*, ItemSlot*, ItemSlot* slot_target) const {
  return slot_target != nullptr && false;
}

bool MAction::CanDoAction(PlayerCharacter*, ItemSlot*, Selectable* select) const {
  return select != nullptr && false;
}

bool MAction::CanDoAction(PlayerCharacter*, ItemSlot*) const {
  // Without a target group no object can be found, so never from a menu.
  if (!merge_target) return false;
  return false;
}

void MAction::DoAction(PlayerCharacter*, ItemSlot*) const {}

} // namespace Furrowkin
