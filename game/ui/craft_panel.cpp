#include "game/ui/craft_panel.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/data/craft_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_craft.h"
#include "game/player/player_controls.h"
#include "game/player/player_controls_mouse.h"
#include "game/ui/category_slot.h"
#include "game/ui/craft_info_panel.h"
#include "game/ui/craft_sub_panel.h"
#include "game/ui/player_ui.h"
#include "game/ui/the_ui.h"
#include "game/world/craft_station.h"

#include <algorithm>

namespace Furrowkin {

FK_COMPONENT(CraftPanel)

namespace {

void SetVisibleFlag(engine::GameObject& object, bool visible) {
  if (auto* animator = object.GetComponent<engine::Animator>())
    animator->SetBool("Visible", visible);
}

} // namespace

void CraftPanel::Awake() {
  UISlotPanel::Awake();
  panel_list.Add(this);
  parent_ui = engine::Handle<PlayerUI>(gameObject().GetComponentInParent<PlayerUI>());
  for (const engine::Handle<UISlot>& handle : slots)
    if (auto* slot = dynamic_cast<CategorySlot*>(handle.Get()); slot && slot->group)
      default_categories.push_back(slot->group);
  SetVisibleFlag(gameObject(), IsVisible());
}

void CraftPanel::OnDestroy() {
  UISlotPanel::OnDestroy();
  panel_list.Remove(this);
}

void CraftPanel::Start() {
  UISlotPanel::Start();
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get()) {
    mouse->onClick.AddListener(this, [this](glm::vec3, Selectable*) { CancelSubSelection(); });
    mouse->onRightClick.AddListener(this, [this](glm::vec3, Selectable*) { CancelSelection(); });
  }
  onClickSlot.AddListener(this, [this](UISlot* s) { OnClick(s); });
  onPressAccept.AddListener(this, [this](UISlot* s) { OnAccept(s); });
  onPressCancel.AddListener(this, [this](UISlot* s) { OnCancel(s); });
  // Using a crafting station opens this player's bar.
  CraftStation::onOpen.AddListener(this, [this](CraftStation*, PlayerCharacter* player) {
    if (player && player == GetPlayer() && !IsVisible()) Show(false);
  });
  RefreshCategories();
}

void CraftPanel::Update() {
  UpdateSlotPanel();
  PlayerControls* controls = PlayerControls::Get(GetPlayerID());
  PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  bool pointer = !controls || !controls->IsGamePad();
  if (pointer && controls && (controls->IsPressAction() || controls->IsPressAttack()) && mouse)
    CancelSubSelection();
}

void CraftPanel::RefreshPanel() {
  PlayerCharacter* player = GetPlayer();
  PlayerCharacterCraft* craft = player ? PlayerCharacterCraft::Get(player->player_id) : nullptr;
  CraftStation* station = craft ? craft->GetCraftStation() : nullptr;
  if (!station_known || station != current_staton.Get()) {
    station_known = true;
    current_staton = engine::Handle<CraftStation>(station);
    RefreshCategories();
  }

  PlayerControls* controls = PlayerControls::Get(GetPlayerID());
  if (!controls || !controls->IsGamePad()) return;
  CraftSubPanel* list = SubPanel();
  TheUI* ui = TheUI::Get();
  bool blocked = ui && ui->IsBlockingPanelOpened();
  if (!focused && !(list && list->focused) && !blocked && !(craft && craft->IsBuildMode())) {
    Focus();
    if (CraftInfoPanel* card = CraftInfoPanel::Get(GetPlayerID())) card->Hide(false);
  }
  if (!focused) return;
  int count = CountActiveSlots();
  if (count <= 0) return;
  selection_index = std::clamp(selection_index, 0, count - 1);
  UISlot* slot = GetSelectSlot();
  if (slot && (slot != prev_slot.Get() || (list && !list->IsVisible()))) {
    OnClick(slot);
    if (list) list->selection_index = 0;
    prev_slot = engine::Handle<UISlot>(slot);
  }
}

void CraftPanel::RefreshCategories() {
  for (const engine::Handle<UISlot>& handle : slots)
    if (UISlot* slot = handle.Get()) slot->Hide();
  PlayerCharacter* player = GetPlayer();
  PlayerCharacterCraft* craft = player ? PlayerCharacterCraft::Get(player->player_id) : nullptr;
  if (craft) {
    size_t next = 0;
    for (const GroupData* group : craft->GetCraftGroups()) {
      if (next >= slots.size()) break;
      if (CraftSubPanel::ListRecipes(player, group).empty()) continue;
      if (auto* slot = dynamic_cast<CategorySlot*>(slots[next].Get())) slot->SetSlot(group);
      ++next;
    }
  }
  if (CraftSubPanel* list = SubPanel()) list->Hide(false);
}

void CraftPanel::OnClick(UISlot* slot) {
  auto* category = dynamic_cast<CategorySlot*>(slot);
  for (const engine::Handle<UISlot>& handle : slots)
    if (UISlot* s = handle.Get()) s->UnselectSlot();
  CraftSubPanel* list = SubPanel();
  if (!category || !list) return;
  if (category->GetGroup() == list->GetCurrentCategory()) {
    list->Hide(false);
    selected_slot = -1;
    return;
  }
  selected_slot = category->index;
  category->SelectSlot();
  list->ShowCategory(category->GetGroup());
}

void CraftPanel::Show(bool instant) {
  UISlotPanel::Show(instant);
  CancelSelection();
  SetVisibleFlag(gameObject(), true);
  if (CraftSubPanel* list = SubPanel()) list->Hide(false);
  RefreshCategories();
}

void CraftPanel::Hide(bool instant) {
  UISlotPanel::Hide(instant);
  CancelSelection();
  SetVisibleFlag(gameObject(), false);
  if (CraftSubPanel* list = SubPanel()) list->Hide(instant);
}

void CraftPanel::CancelSelection() {
  selected_slot = -1;
  for (const engine::Handle<UISlot>& handle : slots)
    if (UISlot* s = handle.Get()) s->UnselectSlot();
  CancelSubSelection();
}

void CraftPanel::CancelSubSelection() {
  if (CraftSubPanel* list = SubPanel()) list->CancelSelection();
}

void CraftPanel::OnAccept(UISlot*) {
  if (CraftSubPanel* list = SubPanel()) list->Focus();
}

void CraftPanel::OnCancel(UISlot*) {
  Toggle(false);
  if (CraftSubPanel* list = SubPanel()) list->Hide(false);
  UISlotPanel::UnfocusAll();
}

PlayerCharacter* CraftPanel::GetPlayer() const {
  return PlayerUI::GetPlayerOf(parent_ui.Get());
}

int CraftPanel::GetPlayerID() const {
  PlayerCharacter* player = GetPlayer();
  return player ? player->player_id : 0;
}

CraftSubPanel* CraftPanel::SubPanel() const {
  return CraftSubPanel::Get(GetPlayerID());
}

CraftPanel* CraftPanel::Get(int player_id) {
  for (CraftPanel* panel : panel_list.All())
    if (panel->GetPlayerID() == player_id) return panel;
  return nullptr;
}

} // namespace Furrowkin
