#pragma once
// A panel that owns an ordered list of slots: it numbers them, forwards
// their clicks, drags and key presses under one set of panel events,
// redraws them from its data every `refresh_rate` seconds while visible,
// and carries the key and gamepad cursor (`selection_index`). At most one
// panel holds the cursor (`focused`) at a time.

#include "game/ui/ui_panel.h"

#include <vector>

namespace Furrowkin {

class UISlot;

class UISlotPanel : public UIPanel {
public:
  // ---- settings ----
  float refresh_rate = 0.1f; // seconds between two refreshes while visible
  int slots_per_row = 99;    // row length for up and down navigation
  // The slots in index order; an empty list takes the slots found below
  // the panel, in hierarchy order.
  std::vector<engine::Handle<UISlot>> slots;
  bool unfocus_when_out = false; // the cursor leaving the panel unfocuses it
  // Takes the key cursor when it comes on screen (a chest's or a shop's
  // page), so the arrows work it at once.
  bool focus_when_shown = false;

  FK_REFLECT_DERIVED(UISlotPanel, UIPanel)
  FK_FIELD(refresh_rate)
  FK_FIELD(slots_per_row)
  FK_FIELD(slots)
  FK_FIELD(unfocus_when_out)
  FK_FIELD(focus_when_shown)
  FK_REFLECT_END

  // ---- events ----
  engine::Event<UISlot*> onClickSlot;
  engine::Event<UISlot*> onRightClickSlot;
  engine::Event<UISlot*> onLongClickSlot;
  engine::Event<UISlot*> onDoubleClickSlot;
  engine::Event<UISlot*> onDragStart;
  engine::Event<UISlot*> onDragEnd;
  engine::Event<UISlot*, UISlot*> onDragTo;
  engine::Event<UISlot*> onPressAccept;
  engine::Event<UISlot*> onPressCancel;
  engine::Event<UISlot*> onPressUse;

  // ---- run-time state ----
  int selection_index = 0; // the slot under the key cursor
  bool focused = false;
  float timer = 0.0f; // since the last refresh

  // ---- lifecycle ----
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Redraws the slots from the panel's data (derived panels).
  virtual void RefreshPanel() {}
  void SlowUpdate() { RefreshPanel(); }

  // ---- key cursor ----
  // Takes the cursor from every other panel; a hidden or missing cursor
  // slot moves to the first slot. A panel without slots takes nothing.
  void Focus();
  void PressSlot(int index);
  bool IsSelectedValid() const;
  bool IsSelectedInvisible() const;

  // ---- slots ----
  UISlot* GetSlot(int index) const;
  UISlot* GetSelectSlot() const;
  UISlot* GetDragSlot() const;
  int CountActiveSlots() const;

  // ---- forwarders of the slot events ----
  void OnClickSlot(UISlot* slot) { onClickSlot.Invoke(slot); }
  void OnClickSlotRight(UISlot* slot) { onRightClickSlot.Invoke(slot); }
  void OnClickSlotLong(UISlot* slot) { onLongClickSlot.Invoke(slot); }
  void OnClickSlotDouble(UISlot* slot) { onDoubleClickSlot.Invoke(slot); }
  void OnDragStart(UISlot* slot) { onDragStart.Invoke(slot); }
  void OnDragEnd(UISlot* slot) { onDragEnd.Invoke(slot); }
  void OnDragTo(UISlot* slot, UISlot* target) { onDragTo.Invoke(slot, target); }
  void OnPressAccept(UISlot* slot) { onPressAccept.Invoke(slot); }
  void OnPressCancel(UISlot* slot) { onPressCancel.Invoke(slot); }
  void OnPressUse(UISlot* slot) { onPressUse.Invoke(slot); }

  // ---- class-wide ----
  static void UnfocusAll();
  static UISlotPanel* GetFocusedPanel();
  static const std::vector<UISlotPanel*>& GetAll() { return slot_panels; }

protected:
  // The slot panel step of one frame (Update calls it).
  void UpdateSlotPanel();

private:
  bool was_visible_ = false;
  static inline std::vector<UISlotPanel*> slot_panels;
};

} // namespace Furrowkin
