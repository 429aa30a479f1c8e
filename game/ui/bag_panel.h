#pragma once
// The slots of the player's equipped bag: the HUD binds it to the bag's
// inventory while a bag is worn and hides it when none is.

#include "engine/core/instance_list.h"
#include "game/ui/item_slot_panel.h"

namespace Furrowkin {

class BagPanel : public ItemSlotPanel {
public:
  FK_REFLECT_DERIVED(BagPanel, ItemSlotPanel)
  FK_REFLECT_END

  void Awake() override;
  void OnDestroy() override;

  // Binds the panel to the bag inventory `uid` with `max` slots and shows
  // it; nothing for an empty identifier.
  void ShowBag(PlayerCharacter* player, const std::string& uid, int max);
  void HideBag();
  const std::string& GetStorageUID() const { return inventory_uid; }

  static BagPanel* Get(int player_id);
  static const std::vector<BagPanel*>& GetAll() { return panel_list.All(); }

private:
  static inline engine::InstanceList<BagPanel> panel_list;
};

} // namespace Furrowkin
