#include "game/ui/craft_sub_panel.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/i18n/collation.h"
#include "engine/i18n/language.h"
#include "engine/i18n/tr.h"
#include "engine/ui/text.h"
#include "game/data/craft_data.h"
#include "game/data/group_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_craft.h"
#include "game/ui/craft_info_panel.h"
#include "game/ui/craft_panel.h"
#include "game/ui/item_slot.h"
#include "game/ui/item_slot_panel.h"
#include "game/ui/player_ui.h"

#include <algorithm>

namespace Furrowkin {

FK_COMPONENT(CraftSubPanel)

namespace {

void SetVisibleFlag(engine::GameObject& object, bool visible) {
  if (auto* animator = object.GetComponent<engine::Animator>())
    animator->SetBool("Visible", visible);
}

} // namespace

void CraftSubPanel::Awake() {
  UISlotPanel::Awake();
  panel_list.Add(this);
  parent_ui = engine::Handle<PlayerUI>(gameObject().GetComponentInParent<PlayerUI>());
  SetVisibleFlag(gameObject(), IsVisible());
}

void CraftSubPanel::OnDestroy() {
  UISlotPanel::OnDestroy();
  panel_list.Remove(this);
}

void CraftSubPanel::Start() {
  UISlotPanel::Start();
  onClickSlot.AddListener(this, [this](UISlot* s) { OnClick(s); });
  onPressAccept.AddListener(this, [this](UISlot* s) { OnAccept(s); });
  onPressCancel.AddListener(this, [this](UISlot* s) { OnCancel(s); });
}

void CraftSubPanel::Update() {
  UpdateSlotPanel();
}

void CraftSubPanel::RefreshPanel() {
  if (!focused) return;
  PlayerCharacter* player = GetPlayer();
  PlayerCharacterCraft* craft = player ? PlayerCharacterCraft::Get(player->player_id) : nullptr;
  int count = CountActiveSlots();
  if (count <= 0) return;
  selection_index = std::clamp(selection_index, 0, count - 1);
  CraftInfoPanel* card = InfoPanel();
  UISlot* slot = GetSelectSlot();
  if (craft && craft->IsBuildMode()) return;
  if (slot && (slot != prev_slot.Get() || (card && !card->IsVisible()))) {
    OnClick(slot);
    prev_slot = engine::Handle<UISlot>(slot);
  }
}

std::vector<const CraftData*> CraftSubPanel::ListRecipes(const PlayerCharacter* player,
                                                         const GroupData* group) {
  if (!player || !group) return {};
  PlayerCharacterCraft* craft = PlayerCharacterCraft::Get(player->player_id);
  return CraftData::GetAllCraftableInGroup(
      group, [craft](const std::string& id) { return craft && craft->HasLearnt(id); });
}

void CraftSubPanel::SortRecipes(std::vector<const CraftData*>& recipes, std::string_view language) {
  std::stable_sort(
      recipes.begin(), recipes.end(), [language](const CraftData* a, const CraftData* b) {
        if (a->craft_sort_order != b->craft_sort_order)
          return a->craft_sort_order < b->craft_sort_order;
        return engine::CompareTitles(engine::Tr(a->title), engine::Tr(b->title), language) < 0;
      });
}

void CraftSubPanel::ShowCategory(const GroupData* group) {
  Hide(true);
  current_category = group;
  if (engine::Text* t = title.Get(); t && group) t->SetSourceText(group->title);
  Show(false);
}

void CraftSubPanel::Show(bool instant) {
  UISlotPanel::Show(instant);
  ShowAnim(true);
  RefreshCraftPanel();
}

void CraftSubPanel::Hide(bool instant) {
  UISlotPanel::Hide(instant);
  current_category = nullptr;
  if (CraftInfoPanel* card = InfoPanel()) card->Hide(instant);
  ShowAnim(false);
}

void CraftSubPanel::ShowAnim(bool visible_now) {
  visible = visible_now;
  SetVisibleFlag(gameObject(), visible_now);
}

void CraftSubPanel::RefreshCraftPanel() {
  for (const engine::Handle<UISlot>& handle : slots)
    if (UISlot* slot = handle.Get()) slot->Hide();
  shown.clear();
  PlayerCharacter* player = GetPlayer();
  if (!current_category || !IsVisible() || !player) return;
  std::vector<const CraftData*> recipes = ListRecipes(player, current_category);
  SortRecipes(recipes, engine::Language::Current());
  for (size_t i = 0; i < recipes.size() && i < slots.size(); ++i) {
    auto* slot = dynamic_cast<ItemSlot*>(slots[i].Get());
    if (!slot) continue;
    slot->SetSlot(recipes[i], 1, false);
    slot->AnimateGain();
    shown.push_back(recipes[i]);
  }
}

void CraftSubPanel::OnClick(UISlot* uslot) {
  auto* slot = dynamic_cast<ItemSlot*>(uslot);
  const CraftData* recipe = slot ? slot->GetCraftable() : nullptr;
  for (const engine::Handle<UISlot>& handle : slots)
    if (auto* s = dynamic_cast<ItemSlot*>(handle.Get())) s->Unselect();
  CraftInfoPanel* card = InfoPanel();
  if (!card || !recipe) return;
  if (card->IsVisible() && card->GetData() == recipe) {
    card->Hide(false);
    return;
  }
  ItemSlotPanel::CancelSelectionAll(); // the HUD's item selection
  slot->Select();
  card->ShowData(recipe);
}

void CraftSubPanel::OnAccept(UISlot*) {
  CraftInfoPanel* card = InfoPanel();
  if (card) card->OnClickCraft();
  PlayerCharacter* player = GetPlayer();
  PlayerCharacterCraft* craft = player ? PlayerCharacterCraft::Get(player->player_id) : nullptr;
  if (craft && craft->IsBuildMode()) UISlotPanel::UnfocusAll();
}

void CraftSubPanel::OnCancel(UISlot*) {
  CancelSelection();
  if (CraftInfoPanel* card = InfoPanel()) card->Hide(false);
  if (CraftPanel* bar = CraftPanel::Get(GetPlayerID())) bar->Focus();
}

void CraftSubPanel::CancelSelection() {
  for (const engine::Handle<UISlot>& handle : slots)
    if (auto* s = dynamic_cast<ItemSlot*>(handle.Get())) s->Unselect();
  if (CraftInfoPanel* card = InfoPanel()) card->Hide(false);
}

PlayerCharacter* CraftSubPanel::GetPlayer() const {
  return PlayerUI::GetPlayerOf(parent_ui.Get());
}

int CraftSubPanel::GetPlayerID() const {
  PlayerCharacter* player = GetPlayer();
  return player ? player->player_id : 0;
}

CraftInfoPanel* CraftSubPanel::InfoPanel() const {
  return CraftInfoPanel::Get(GetPlayerID());
}

CraftSubPanel* CraftSubPanel::Get(int player_id) {
  for (CraftSubPanel* panel : panel_list.All())
    if (panel->GetPlayerID() == player_id) return panel;
  return nullptr;
}

} // namespace Furrowkin
