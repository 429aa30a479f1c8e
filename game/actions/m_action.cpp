#include "game/actions/m_action.h"

#include "game/core/item_slot_view.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/world/selectable.h"

#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_ASSET(MAction)

void MAction::DoAction(PlayerCharacter*, ItemSlot*, ItemSlot*) const {}
void MAction::DoAction(PlayerCharacter*, ItemSlot*, Selectable*) const {}

bool MAction::AcceptsItem(const ItemData* item) const {
  return item && (!merge_target || item->HasGroup(merge_target));
}

bool MAction::CanDoAction(PlayerCharacter*, ItemSlot*, ItemSlot* slot_target) const {
  const ItemSlotView* view = ItemSlotView::Of(slot_target);
  return view && AcceptsItem(view->GetItem());
}

bool MAction::CanDoAction(PlayerCharacter*, ItemSlot*, Selectable* select) const {
  return select && (!merge_target || select->HasGroup(merge_target));
}

// From an item's menu. Without a target group no object can ever be found.
bool MAction::CanDoAction(PlayerCharacter* character, ItemSlot* slot) const {
  if (!character || !merge_target) return false;
  Selectable* select =
      Selectable::GetNearestGroup(merge_target, character->GetPosition(), kMenuSearchRange);
  return select && select->IsInUseRange(character) && CanDoAction(character, slot, select);
}

void MAction::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  if (!character || !merge_target) return;
  Selectable* select =
      Selectable::GetNearestGroup(merge_target, character->GetPosition(), kMenuSearchRange);
  if (select) DoAction(character, slot, select);
}

} // namespace Furrowkin
