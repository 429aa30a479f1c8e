#pragma once
// The slots of an open storage chest. The chest opens it for a player;
// it closes when that player walks away (beyond 1.2 times the chest's use
// range) or presses cancel, and while open it blocks gameplay input.

#include "engine/core/instance_list.h"
#include "game/ui/item_slot_panel.h"

namespace Furrowkin {

class StoragePanel : public ItemSlotPanel {
public:
  // How far beyond its use range the player may walk before the panel closes.
  static constexpr float kCloseRangeFactor = 1.2f;

  FK_REFLECT_DERIVED(StoragePanel, ItemSlotPanel)
  FK_REFLECT_END

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void RefreshPanel() override;

  // Binds the panel to storage `uid` with `max` slots, refreshes and shows
  // it; nothing for an empty identifier.
  void ShowStorage(PlayerCharacter* player, const std::string& uid, int max);
  // The panel hide, then unbinds the panel and clears its selection.
  void Hide(bool instant = false) override;
  // The panel's close button.
  void OnClickClose() { Hide(false); }
  const std::string& GetStorageUID() const { return inventory_uid; }

  static StoragePanel* Get(int player_id);
  static const std::vector<StoragePanel*>& GetAll() { return panel_list.All(); }
  static bool IsAnyVisible();

private:
  static inline engine::InstanceList<StoragePanel> panel_list;
};

} // namespace Furrowkin
