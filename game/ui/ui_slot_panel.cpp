#include "game/ui/ui_slot_panel.h"

#include "game/ui/ui_slot.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

#include <algorithm>

namespace Furrowkin {

FK_COMPONENT(UISlotPanel)

void UISlotPanel::Awake() {
  UIPanel::Awake();
  slot_panels.push_back(this);
  if (slots.empty())
    for (UISlot* slot : gameObject().GetComponentsInChildren<UISlot>(true)) slots.push_back(slot);

  for (size_t i = 0; i < slots.size(); ++i) {
    UISlot* slot = slots[i].Get();
    // An empty entry still uses up its number: if entry 1 is empty, the slot after it keeps index
    // 2.
    if (!slot) continue;
    slot->index = static_cast<int>(i);
    // A slot that wakes after this keeps the parent set here instead of searching the hierarchy.
    slot->parent = this;
    slot->onClick.AddListener(this, [this](UISlot* s) { OnClickSlot(s); });
    slot->onClickRight.AddListener(this, [this](UISlot* s) { OnClickSlotRight(s); });
    slot->onClickLong.AddListener(this, [this](UISlot* s) { OnClickSlotLong(s); });
    slot->onClickDouble.AddListener(this, [this](UISlot* s) { OnClickSlotDouble(s); });
    slot->onDragStart.AddListener(this, [this](UISlot* s) { OnDragStart(s); });
    slot->onDragEnd.AddListener(this, [this](UISlot* s) { OnDragEnd(s); });
    slot->onDragTo.AddListener(this, [this](UISlot* s, UISlot* t) { OnDragTo(s, t); });
    slot->onPressAccept.AddListener(this, [this](UISlot* s) { OnPressAccept(s); });
    slot->onPressCancel.AddListener(this, [this](UISlot* s) { OnPressCancel(s); });
    slot->onPressUse.AddListener(this, [this](UISlot* s) { OnPressUse(s); });
  }
}

void UISlotPanel::OnDestroy() {
  // The static list holds raw pointers that UnfocusAll writes through, so a destroyed panel must
  // leave it.
  auto it = std::find(slot_panels.begin(), slot_panels.end(), this);
  if (it != slot_panels.end()) slot_panels.erase(it);
}

void UISlotPanel::Update() {
  UpdateSlotPanel();
}

void UISlotPanel::UpdateSlotPanel() {
  UpdatePanel();
  if (IsVisible() && !was_visible_ && focus_when_shown) Focus();
  was_visible_ = IsVisible();
  timer += engine::Time::DeltaTime();
  if (IsVisible() && timer > refresh_rate) {
    timer = 0.0f;
    RefreshPanel();
  }
}

// ---- key cursor ----

void UISlotPanel::Focus() {
  if (slots.empty()) return;
  // Clears this panel's flag too, so it has to run before the flag is set.
  UnfocusAll();
  focused = true;
  UISlot* current = GetSelectSlot();
  if (!current || !current->IsVisible()) {
    UISlot* first = slots.front().Get();
    selection_index = first ? first->index : 0;
  }
}

void UISlotPanel::PressSlot(int index) {
  // Raises the panel's event directly; listeners on the slot's own onPressAccept are not called.
  if (UISlot* slot = GetSlot(index)) OnPressAccept(slot);
}

bool UISlotPanel::IsSelectedValid() const {
  UISlot* slot = GetSelectSlot();
  return slot && slot->IsVisible();
}

// Not the opposite of IsSelectedValid: when no slot has the selected index, both are false.
bool UISlotPanel::IsSelectedInvisible() const {
  UISlot* slot = GetSelectSlot();
  return slot && !slot->IsVisible();
}

// ---- slots ----

UISlot* UISlotPanel::GetSlot(int index) const {
  // Compares the number each slot carries, not its place in the list; an index that no slot has
  // gives null.
  for (const engine::Handle<UISlot>& handle : slots)
    if (UISlot* slot = handle.Get(); slot && slot->index == index) return slot;
  return nullptr;
}

UISlot* UISlotPanel::GetSelectSlot() const {
  return GetSlot(selection_index);
}

UISlot* UISlotPanel::GetDragSlot() const {
  for (const engine::Handle<UISlot>& handle : slots)
    if (UISlot* slot = handle.Get(); slot && slot->IsDrag()) return slot;
  return nullptr;
}

// Counts by each slot's own active flag, so a hidden panel still reports its slots, and a slot
// just hidden counts until its next update.
int UISlotPanel::CountActiveSlots() const {
  int count = 0;
  for (const engine::Handle<UISlot>& handle : slots)
    if (UISlot* slot = handle.Get(); slot && slot->gameObject().ActiveSelf()) ++count;
  return count;
}

// ---- class-wide ----

void UISlotPanel::UnfocusAll() {
  for (UISlotPanel* panel : slot_panels) panel->focused = false;
}

UISlotPanel* UISlotPanel::GetFocusedPanel() {
  for (UISlotPanel* panel : slot_panels)
    if (panel->focused) return panel;
  return nullptr;
}

} // namespace Furrowkin
