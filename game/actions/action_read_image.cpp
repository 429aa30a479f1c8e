#include "game/actions/action_read_image.h"

#include "engine/core/type_registry.h"
#include "game/actions/action_tools.h"
#include "game/data/item_data.h"
#include "game/stations/read_object.h"

namespace Furrowkin {

FK_ASSET(ActionReadImage)

void ActionReadImage::DoAction(PlayerCharacter*, ItemSlot* slot) const {
  if (const ItemData* item = ActionTools::ItemIn(slot))
    ReadObject::ShowImage(1, item->title, image);
}

} // namespace Furrowkin
