#include "game/ui/menu_button.h"

#include "game/player/player_controls.h"
#include "game/ui/ui_slot_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace Furrowkin {

FK_COMPONENT(MenuButton)

void MenuButton::Awake() {
  index = -1;
  active = true;
  is_leader = GetGroup(group).empty();
  button_list.Add(this);
  UISlot::Awake();
  if (engine::RectTransform* r = GetRect()) height = r->anchored_position.y;
  if (menu_arrow) {
    if (engine::GameObject* made = menu_arrow->Instantiate(&transform())) {
      arrow = made;
      auto* arrow_rect = made->GetComponent<engine::RectTransform>();
      engine::RectTransform* own = GetRect();
      if (arrow_rect && own) {
        float x = own->Size().x * 0.5f + arrow_rect->Size().x * 0.5f;
        arrow_rect->SetAnchoredPosition({-x, 0.0f});
      }
      made->SetActive(false);
    }
  }
}

void MenuButton::Start() {
  UISlot::Start();
}

void MenuButton::OnDestroy() {
  UISlot::OnDestroy();
  button_list.Remove(this);
  // The next button of the group takes the lead.
  if (is_leader)
    for (MenuButton* other : GetGroup(group)) {
      other->is_leader = true;
      other->sorted_ = false;
      break;
    }
}

void MenuButton::SortGroup() {
  std::vector<MenuButton*> buttons = GetGroup(group);
  // Where each button stands on screen now that the layout has run: buttons
  // anchored to different edges of their box compare by what a player sees.
  for (MenuButton* b : buttons)
    if (engine::RectTransform* r = b->GetRect()) b->height = r->WorldCenter().y;
  std::stable_sort(buttons.begin(), buttons.end(),
                   [](const MenuButton* a, const MenuButton* b) { return a->height > b->height; });
  group_list.clear();
  selection = 0;
  for (size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->index = static_cast<int>(i);
    group_list.emplace_back(buttons[i]);
    if (buttons[i]->starting) selection = static_cast<int>(i);
  }
  MenuButton* start = GetGroupStart(group);
  start_index = start ? std::max(start->index, 0) : 0;
  sorted_ = true;
}

void MenuButton::Update() {
  UpdateSlot();
  if (!is_leader) return;
  if (!sorted_) SortGroup();

  bool shown = false;
  for (const engine::Handle<MenuButton>& handle : group_list)
    if (MenuButton* b = handle.Get(); b && b->IsShown()) shown = true;
  // A menu that came on screen this frame waits for the next press: the
  // one that opened it is not for it.
  bool just_shown = shown && !was_shown_;
  if (just_shown) shown_order_ = ++shown_counter_;
  was_shown_ = shown;
  if (!shown) {
    selection = start_index;
    return;
  }

  // Only the menu that came on screen last takes the keys.
  bool on_top = true;
  for (MenuButton* other : button_list.All())
    if (other->is_leader && other != this && other->was_shown_ &&
        other->shown_order_ > shown_order_)
      on_top = false;

  if (on_top && !just_shown && !IsHoldingKeys()) {
    for (PlayerControls* controls : PlayerControls::GetAll()) {
      if (controls->IsMenuPressUp()) StepSelection(-1);
      if (controls->IsMenuPressDown()) StepSelection(1);
      if (controls->IsPressMenuAccept() && selection >= 0 &&
          selection < static_cast<int>(group_list.size()))
        if (MenuButton* b = group_list[selection].Get()) b->Click();
    }
  }
  // The arrow shows with the keys and the pad, not under the mouse alone.
  for (const engine::Handle<MenuButton>& handle : group_list)
    if (MenuButton* b = handle.Get()) b->SetArrow(on_top && b->index == selection);
}

void MenuButton::StepSelection(int step) {
  const int count = static_cast<int>(group_list.size());
  if (count == 0 || step == 0) return;
  int at = std::clamp(selection, 0, count - 1);
  // Over the buttons not on screen, one pass at most; the ends hold.
  for (int guard = 0; guard < count; ++guard) {
    int next = at + step;
    if (next < 0 || next >= count) break;
    at = next;
    MenuButton* b = group_list[at].Get();
    if (b && b->IsShown()) {
      selection = at;
      return;
    }
  }
}

void MenuButton::Click() {
  engine::Button* b = button.Get();
  if (!active || (b && !b->IsInteractable())) return;
  if (b)
    b->Press();
  else
    ClickSlot();
}

void MenuButton::SetArrow(bool visible) {
  engine::GameObject* a = arrow.Get();
  if (a && a->ActiveSelf() != visible) a->SetActive(visible);
}

bool MenuButton::IsShown() const {
  if (!gameObject().ActiveInHierarchy()) return false;
  for (UISlotPanel* panel = gameObject().GetComponentInParent<UISlotPanel>(); panel;) {
    if (!panel->IsVisible()) return false;
    engine::Transform* up = panel->transform().Parent();
    panel = up ? up->gameObject().GetComponentInParent<UISlotPanel>() : nullptr;
  }
  return true;
}

// ---- class-wide ----

std::vector<MenuButton*> MenuButton::GetGroup(const std::string& group) {
  std::vector<MenuButton*> found;
  for (MenuButton* b : button_list.All())
    if (b->group == group) found.push_back(b);
  return found;
}

MenuButton* MenuButton::GetGroupStart(const std::string& group) {
  for (MenuButton* b : button_list.All())
    if (b->group == group && b->starting) return b;
  return nullptr;
}

void MenuButton::HoldKeys(bool hold) {
  if (hold_keys_ && !hold) released_frame_ = engine::Time::FrameCount();
  hold_keys_ = hold;
}

bool MenuButton::IsHoldingKeys() {
  return hold_keys_ || released_frame_ == engine::Time::FrameCount();
}

bool MenuButton::IsAnyMenuVisible() {
  for (MenuButton* b : button_list.All())
    if (b->IsShown()) return true;
  return false;
}

} // namespace Furrowkin
