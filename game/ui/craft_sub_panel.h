#pragma once
// The recipe list of one crafting category: the recipes of the category the
// player may make, by sort order and then by title in the player's language.
// Choosing a recipe shows it on the recipe card; choosing it again closes
// the card.

#include "engine/core/instance_list.h"
#include "game/ui/ui_slot_panel.h"

#include <string_view>
#include <vector>

namespace engine {
class Text;
}

namespace Furrowkin {

class CraftData;
class CraftInfoPanel;
class GroupData;
class PlayerCharacter;
class PlayerUI;

class CraftSubPanel : public UISlotPanel {
public:
  // ---- settings ----
  engine::Handle<engine::Text> title; // the category's title

  FK_REFLECT_DERIVED(CraftSubPanel, UISlotPanel)
  FK_FIELD(title)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<PlayerUI> parent_ui;
  engine::Handle<UISlot> prev_slot;
  const GroupData* current_category = nullptr;
  std::vector<const CraftData*> shown; // the recipe of each slot

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RefreshPanel() override;

  void ShowCategory(const GroupData* group);
  void RefreshCraftPanel();
  void Show(bool instant = false) override;
  void Hide(bool instant = false) override;
  void ShowAnim(bool visible_now);
  void OnClick(UISlot* slot);
  void OnAccept(UISlot* slot);
  void OnCancel(UISlot* slot);
  void CancelSelection();
  const GroupData* GetCurrentCategory() const { return current_category; }
  PlayerCharacter* GetPlayer() const;
  int GetPlayerID() const;

  // The recipes `player` may make in `group`, in list order.
  static std::vector<const CraftData*> ListRecipes(const PlayerCharacter* player,
                                                   const GroupData* group);
  // By sort order, then by title (in its translation) for `language`.
  static void SortRecipes(std::vector<const CraftData*>& recipes, std::string_view language);

  static CraftSubPanel* Get(int player_id);
  static const std::vector<CraftSubPanel*>& GetAll() { return panel_list.All(); }

private:
  CraftInfoPanel* InfoPanel() const;
  static inline engine::InstanceList<CraftSubPanel> panel_list;
};

} // namespace Furrowkin
