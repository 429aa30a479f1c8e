#pragma once
// Moves a selection between the slots of the slot panels (inventory,
// equipment, bag, storage, crafting, shop...) with the arrow keys or the
// gamepad's d-pad, and presses select, use and cancel on the selected slot
// (Return / Right Shift / Backspace, or A / X / B). One per player, on the
// HUD. Every UISlotPanel takes part: a panel derived from it inherits the
// navigation without code of its own.
//
// The direction goes to the focused panel's selected slot: its explicit
// neighbour (UISlot::top, down, left, right) when it has one, else the next
// slot in the panel's grid (`slots_per_row`), skipping hidden slots. With
// nothing focused, a direction focuses that direction's default panel, or
// when that one is not on screen the nearest panel that way.
// Menus (MenuButton groups) run their own selection and are left alone here.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"

#include <glm/vec2.hpp>
#include <vector>

namespace Furrowkin {

class UISlot;
class UISlotPanel;

class KeyControlsUI : public engine::Component {
public:
  // ---- settings ----
  int player_id = 0;
  engine::Handle<UISlotPanel> default_top;
  engine::Handle<UISlotPanel> default_down;
  engine::Handle<UISlotPanel> default_left;
  engine::Handle<UISlotPanel> default_right;

  FK_REFLECT(KeyControlsUI)
  FK_FIELD(player_id)
  FK_FIELD(default_top)
  FK_FIELD(default_down)
  FK_FIELD(default_left)
  FK_FIELD(default_right)
  FK_REFLECT_END

  // ---- lifecycle ----
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // ---- navigation ----
  void Navigate(glm::vec2 dir);
  void Navigate(UISlotPanel* panel, glm::vec2 dir);
  void NavigateTo(UISlot* slot, glm::vec2 dir);
  // Moves the panel's selection one step in the panel's grid, over hidden
  // slots; at the edge the selection stays, or the panel loses focus when it
  // has `unfocus_when_out`. At most one pass over the panel's slots.
  void NavigateAuto(UISlotPanel* panel, glm::vec2 dir);
  // Hides this player's action menus and unfocuses every panel.
  void StopNavigate();

  void OnPressSelect();
  void OnPressUse();
  void OnPressCancel();
  void OnPressAttack();

  // ---- state ----
  UISlotPanel* GetFocusedPanel() const;
  UISlot* GetSelectedSlot() const;
  int GetSelectedIndex() const; // -1 without focus
  bool IsActionSelector() const;
  bool IsPanelFocus() const;
  bool IsPanelFocusItem() const;
  bool IsGamePad() const;

  static bool IsLeft(glm::vec2 dir) { return dir.x < -0.1f; }
  static bool IsRight(glm::vec2 dir) { return dir.x > 0.1f; }
  static bool IsUp(glm::vec2 dir) { return dir.y > 0.1f; }
  static bool IsDown(glm::vec2 dir) { return dir.y < -0.1f; }

  // ---- class-wide ----
  static KeyControlsUI* Get(int player_id);
  static const std::vector<KeyControlsUI*>& GetAll() { return controls_ui_list.All(); }

private:
  UISlotPanel* DefaultPanel(glm::vec2 dir) const;
  // The visible slot panel nearest the screen's centre in that direction,
  // for a direction whose default panel is not on screen.
  static UISlotPanel* NearestPanel(glm::vec2 dir);
  static inline engine::InstanceList<KeyControlsUI> controls_ui_list;
};

} // namespace Furrowkin
