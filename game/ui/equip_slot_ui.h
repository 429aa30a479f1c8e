#pragma once
// A cell of the equipment panel: it shows what is worn in one equipment
// slot, and its index is that slot's value (10 for the hand, 20 for the
// head ...), so it addresses the equipment inventory by slot value.

#include "game/data/data_enums.h"
#include "game/ui/item_slot.h"

namespace Furrowkin {

class EquipSlotUI : public ItemSlot {
public:
  EquipSlot equip_slot = EquipSlot::None;

  FK_REFLECT_DERIVED(EquipSlotUI, ItemSlot)
  FK_FIELD(equip_slot)
  FK_REFLECT_END

  void Awake() override;
  void Start() override;
};

} // namespace Furrowkin
