#pragma once
// The player's inventory bar: bound to the player's main inventory as soon
// as the record holds it; the number keys press its first ten slots.

#include "engine/core/instance_list.h"
#include "game/ui/item_slot_panel.h"

namespace Furrowkin {

class InventoryPanel : public ItemSlotPanel {
public:
  FK_REFLECT_DERIVED(InventoryPanel, ItemSlotPanel)
  FK_REFLECT_END

  void Awake() override;
  void OnDestroy() override;
  void InitPanel() override;

  // Clears the selection and presses the slot of the same index.
  void OnPressShortcut(UISlot* slot);

  static InventoryPanel* Get(int player_id);
  static const std::vector<InventoryPanel*>& GetAll() { return panel_list.All(); }

private:
  static inline engine::InstanceList<InventoryPanel> panel_list;
};

} // namespace Furrowkin
