#pragma once
// The recipe card: the result, its description, one line per cost (items,
// fillers, requirements, the station), each marked as met or missing, and
// the craft button, enabled exactly when the player can make it now.

#include "engine/core/instance_list.h"
#include "game/ui/ui_panel.h"

#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Furrowkin {

class CraftData;
class ItemSlot;
class PlayerCharacter;
class PlayerUI;

class CraftInfoPanel : public UIPanel {
public:
  // Seconds between two refreshes of the cost lines.
  static constexpr float kRefreshInterval = 0.5f;

  // ---- settings ----
  engine::Handle<ItemSlot> slot; // the result
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> desc;
  engine::Handle<engine::Button> craft_btn;
  std::vector<engine::Handle<ItemSlot>> craft_slots; // the cost lines

  FK_REFLECT_DERIVED(CraftInfoPanel, UIPanel)
  FK_FIELD(slot)
  FK_FIELD(title)
  FK_FIELD(desc)
  FK_FIELD(craft_btn)
  FK_FIELD(craft_slots)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<PlayerUI> parent_ui;
  const CraftData* data = nullptr;
  float update_timer = 0.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowData(const CraftData* recipe);
  void RefreshPanel();
  void OnClickCraft();
  void Hide(bool instant = false) override;
  const CraftData* GetData() const { return data; }
  PlayerUI* GetParentUI() const { return parent_ui.Get(); }
  PlayerCharacter* GetPlayer() const;
  int GetPlayerID() const;

  static CraftInfoPanel* Get(int player_id);
  static const std::vector<CraftInfoPanel*>& GetAll() { return panel_list.All(); }

private:
  static inline engine::InstanceList<CraftInfoPanel> panel_list;
};

} // namespace Furrowkin
