#include "game/ui/equip_slot_ui.h"

#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace Furrowkin {

FK_COMPONENT(EquipSlotUI)

// The panel numbers its slots when it is created; the slot value wins, and
// is set as early as possible so a refresh before the first frame already
// reads the right equipment slot.
void EquipSlotUI::Awake() {
  ItemSlot::Awake();
  index = static_cast<int>(equip_slot);
}

void EquipSlotUI::Start() {
  ItemSlot::Start();
  index = static_cast<int>(equip_slot);
}

} // namespace Furrowkin
