#pragma once
// The item action menu: a pop-up beside an inventory slot listing the
// item's actions that can run now (merge actions too, when an object they
// apply to is within reach). It belongs to a player's HUD and keeps its
// slot after it closes.

#include "engine/core/instance_list.h"
#include "game/ui/ui_slot_panel.h"

#include <vector>

namespace engine {
class Animator;
}

namespace Furrowkin {

class ItemSlot;
class PlayerCharacter;
class PlayerUI;
class SAction;
class Selectable;

class ActionSelectorUI : public UISlotPanel {
public:
  FK_REFLECT_DERIVED(ActionSelectorUI, UISlotPanel)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<engine::Animator> animator;
  engine::Handle<PlayerUI> parent_ui;     // the HUD above it
  engine::Handle<ItemSlot> slot;          // the slot the menu is for
  engine::Handle<UISlotPanel> prev_panel; // had the gamepad focus before the menu

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- showing ----
  using UISlotPanel::Show;
  // Opens the menu beside `slot`; a no-op when already open for it.
  void Show(ItemSlot* slot);
  void Hide(bool instant = false) override;
  void RefreshSelector();
  int CountActiveButtons() const;

  // ---- buttons and input ----
  void OnClick(UISlot* button);
  void OnClickAction(const SAction* action);
  void OnAccept(UISlot* button);
  void OnCancel(UISlot* button);
  void OnMouseClick(glm::vec3 pos, Selectable* clicked);

  // The HUD's player, else the first player.
  PlayerCharacter* GetPlayer() const;

  // ---- class-wide ----
  static ActionSelectorUI* Get(int player_id);
  static const std::vector<ActionSelectorUI*>& GetAll() { return selector_list.All(); }

private:
  static inline engine::InstanceList<ActionSelectorUI> selector_list;
};

} // namespace Furrowkin
