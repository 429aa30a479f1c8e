#pragma once
// The player's worn items: one cell per equipment slot, each reading the
// equipment inventory at its own slot value and never hidden.

#include "engine/core/instance_list.h"
#include "game/ui/item_slot_panel.h"

namespace Furrowkin {

class EquipPanel : public ItemSlotPanel {
public:
  FK_REFLECT_DERIVED(EquipPanel, ItemSlotPanel)
  FK_REFLECT_END

  void Awake() override;
  void OnDestroy() override;
  void InitPanel() override;
  void RefreshPanel() override;

  static EquipPanel* Get(int player_id);
  static const std::vector<EquipPanel*>& GetAll() { return panel_list.All(); }

private:
  static inline engine::InstanceList<EquipPanel> panel_list;
};

} // namespace Furrowkin
