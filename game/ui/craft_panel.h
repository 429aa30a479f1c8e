#pragma once
// The crafting bar of one player's HUD: one button per recipe category on
// offer here (the nearest crafting station's, else the player's own) that
// lists at least one recipe the player may make. Choosing a category opens
// the recipe list; choosing it again closes it. The C key, the HUD's craft
// button and the use of a crafting station open it.

#include "engine/core/instance_list.h"
#include "game/ui/ui_slot_panel.h"

#include <vector>

namespace Furrowkin {

class CraftStation;
class CraftSubPanel;
class GroupData;
class PlayerCharacter;
class PlayerUI;

class CraftPanel : public UISlotPanel {
public:
  FK_REFLECT_DERIVED(CraftPanel, UISlotPanel)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<PlayerUI> parent_ui;
  engine::Handle<CraftStation> current_staton; // whose categories are shown
  bool station_known = false;                  // current_staton was looked up once
  int selected_slot = -1;
  engine::Handle<UISlot> prev_slot; // the slot the key cursor last opened
  std::vector<const GroupData*> default_categories;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RefreshPanel() override;

  void RefreshCategories();
  void Show(bool instant = false) override;
  void Hide(bool instant = false) override;
  void OnClick(UISlot* slot);
  void OnAccept(UISlot* slot);
  void OnCancel(UISlot* slot);
  void CancelSelection();
  void CancelSubSelection();
  int GetSelected() const { return selected_slot; }
  PlayerCharacter* GetPlayer() const;
  int GetPlayerID() const;

  static CraftPanel* Get(int player_id);
  static const std::vector<CraftPanel*>& GetAll() { return panel_list.All(); }

private:
  CraftSubPanel* SubPanel() const;
  static inline engine::InstanceList<CraftPanel> panel_list;
};

} // namespace Furrowkin
