#include "game/actions/action_read.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/data/item_data.h"
#include "game/stations/read_object.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_ASSET(ActionRead)

void ActionRead::DoAction(PlayerCharacter*, ItemSlot* slot) const {
  if (const ItemData* item = ActionTools::ItemIn(slot))
    ReadObject::ShowText(0, item->title, item->desc);
}

void ActionRead::DoAction(PlayerCharacter*, Selectable* select) const {
  if (!select) return;
  if (ReadObject* read = select->gameObject().GetComponent<ReadObject>())
    ReadObject::ShowText(0, read->title, read->text);
}

} // namespace Furrowkin
