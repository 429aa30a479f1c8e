#include "game/ui/player_ui.h"
#include "game/ui/craft_panel.h"

#include "game/core/player_character_data.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_attribute.h"
#include "game/player/player_character_combat.h"
#include "game/player/player_character_craft.h"
#include "game/player/player_character_inventory.h"
#include "game/player/player_controls.h"
#include "game/player/player_controls_mouse.h"
#include "game/player/the_camera.h"
#include "game/ui/action_selector.h"
#include "game/ui/action_selector_ui.h"
#include "game/ui/bag_panel.h"
#include "game/ui/item_slot.h"
#include "game/ui/item_slot_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/invoke.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/host/host_bridge.h"
#include "engine/i18n/tr.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <string>

namespace Furrowkin {

FK_COMPONENT(PlayerUI)

namespace {

// Switches only the component, not its whole object, and skips an empty handle, so a HUD may leave
// such parts unset.
template <typename T> void SetShown(const engine::Handle<T>& part, bool shown) {
  if (T* p = part.Get()) p->SetEnabled(shown);
}

} // namespace

void PlayerUI::Awake() {
  UIPanel::Awake();
  ui_list.Add(this);
  for (ItemSlotPanel* panel : gameObject().GetComponentsInChildren<ItemSlotPanel>(true))
    item_slot_panels.push_back(panel);
  SetShown(build_mode_text, false);
  if (engine::GameObject* button = unmount_button.Get()) button->SetActive(false);
  Show(true);
}

void PlayerUI::OnDestroy() {
  ui_list.Remove(this);
}

void PlayerUI::Start() {
  UIPanel::Start();
  // The screen flashes red when the player is hurt.
  if (PlayerCharacter* player = GetPlayer())
    if (auto* combat = player->gameObject().GetComponent<PlayerCharacterCombat>())
      combat->onDamaged.AddListener(this, [this] { DoDamageFX(); });
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get())
    mouse->onRightClick.AddListener(this, [this](glm::vec3, Selectable*) { CancelSelection(); });
}

void PlayerUI::Update() {
  UpdatePanel();
  PlayerCharacter* player = GetPlayer();

  if (engine::Text* gold = gold_value.Get()) {
    PlayerCharacterData* record = player ? PlayerCharacterData::Get(player_id) : nullptr;
    gold->SetText(engine::FormatNumber(record ? record->gold : 0));
  }
  for (const engine::Handle<ItemSlotPanel>& handle : item_slot_panels)
    if (ItemSlotPanel* panel = handle.Get()) panel->InitPanel();
  damage_fx_timer += engine::Time::DeltaTime();

  SetShown(build_mode_text, IsBuildMode());
  TheCamera* camera = TheCamera::Get();
  SetShown(tps_cursor, camera && camera->IsFreeRotation());

  if (player && !player->IsDead()) {
    auto* attributes = player->gameObject().GetComponent<PlayerCharacterAttribute>();
    if (attributes && attributes->IsDepletingHP()) DoDamageFXInterval();
  }

  PlayerControls* controls = PlayerControls::Get(player_id);
  if (controls && controls->IsPressCraft()) {
    if (CraftPanel* bar = CraftPanel::Get(player_id)) bar->Toggle(false);
    if (ActionSelectorUI* menu = ActionSelectorUI::Get(player_id)) menu->Hide(false);
    if (ActionSelector* selector = ActionSelector::Get(player_id)) selector->Hide(false);
  }

  UpdateBag(player);

  if (engine::GameObject* button = unmount_button.Get()) {
    bool riding = player && player->IsRiding();
    if (button->ActiveSelf() != riding) button->SetActive(riding);
  }
}

// Called every frame, so a bag put on, swapped or taken off shows up without an event. No
// inventory, no bag or a bag without item data all end in HideBag, but with no player the panel is
// left as it was.
void PlayerUI::UpdateBag(PlayerCharacter* player) {
  BagPanel* bag_panel = BagPanel::Get(player_id);
  if (!bag_panel || !player) return;
  auto* inventory = player->gameObject().GetComponent<PlayerCharacterInventory>();
  std::shared_ptr<InventoryItemData> bag = inventory ? inventory->GetBestEquippedBag() : nullptr;
  const ItemData* bag_item = bag ? bag->GetItem() : nullptr;
  if (bag_item)
    bag_panel->ShowBag(player, bag->uid, bag_item->bag_size);
  else
    bag_panel->HideBag();
}

PlayerCharacter* PlayerUI::GetPlayerOf(const PlayerUI* hud) {
  return hud ? hud->GetPlayer() : PlayerCharacter::GetFirst();
}

PlayerCharacter* PlayerUI::GetPlayer() const {
  return PlayerCharacter::Get(player_id);
}

bool PlayerUI::IsBuildMode() const {
  PlayerCharacter* player = GetPlayer();
  auto* craft = player ? player->gameObject().GetComponent<PlayerCharacterCraft>() : nullptr;
  return craft && craft->IsBuildMode();
}

// ---- item selection ----

void PlayerUI::CancelSelection() {
  ItemSlotPanel::CancelSelectionAll();
  if (CraftPanel* bar = CraftPanel::Get(player_id)) bar->CancelSelection();
  if (ActionSelectorUI* menu = ActionSelectorUI::Get(player_id)) menu->Hide(false);
  if (ActionSelector* selector = ActionSelector::Get(player_id)) selector->Hide(false);
  // A construction or seed waiting for its spot is dropped with the selection.
  if (PlayerCharacterCraft* craft = PlayerCharacterCraft::Get(player_id)) craft->CancelBuilding();
  onCancelSelection.Invoke();
}

// Takes the first panel of this player that has a selection; panels of other players are passed
// over.
ItemSlot* PlayerUI::GetSelectedSlot() const {
  for (ItemSlotPanel* panel : ItemSlotPanel::GetAll())
    if (panel->GetPlayerID() == player_id)
      if (ItemSlot* slot = panel->GetSelectedSlot()) return slot;
  return nullptr;
}

ItemSlot* PlayerUI::GetDragSlot() const {
  // A dragged slot that is not an ItemSlot fails the cast and the search goes on with the next
  // panel.
  for (ItemSlotPanel* panel : ItemSlotPanel::GetAll())
    if (panel->GetPlayerID() == player_id)
      if (auto* slot = dynamic_cast<ItemSlot*>(panel->GetDragSlot())) return slot;
  return nullptr;
}

// Uses the same lookup as GetSelectedSlotInventory, so index and inventory describe the same slot
// when read together. With nothing selected they are -1 and null.
int PlayerUI::GetSelectedSlotIndex() const {
  ItemSlot* slot = ItemSlotPanel::GetSelectedSlotInAllPanels();
  return slot ? slot->index : -1;
}

std::shared_ptr<InventoryData> PlayerUI::GetSelectedSlotInventory() const {
  ItemSlot* slot = ItemSlotPanel::GetSelectedSlotInAllPanels();
  return slot ? slot->GetInventory() : nullptr;
}

// ---- effects and buttons ----

void PlayerUI::DoDamageFX() {
  if (damage_fx.Get()) StartRoutine(DamageFXRoutine(this));
}

// The limit lives here only: DoDamageFX called directly flashes at once, and its routine still
// restarts the 3 second wait.
void PlayerUI::DoDamageFXInterval() {
  if (damage_fx_timer > 0.0f) DoDamageFX();
}

engine::Routine PlayerUI::DamageFXRoutine(PlayerUI* hud) {
  hud->damage_fx_timer = -kDamageFxInterval;
  // The handle is read again after the wait because the effect panel may be gone by then.
  if (UIPanel* fx = hud->damage_fx.Get()) fx->Show(false);
  co_await engine::WaitGame(kDamageFxDuration);
  if (UIPanel* fx = hud->damage_fx.Get()) fx->Hide(false);
}

void PlayerUI::OnClickUnmount() {
  // The riding mode takes the player off its mount here once it exists (the
  // button only shows while riding).
}

void PlayerUI::OnClickCraft() {
  CancelSelection();
  if (CraftPanel* bar = CraftPanel::Get(player_id)) bar->Toggle(false);
  engine::HostBridge::Call("ShowAD_YS");
}

// ---- class-wide ----

void PlayerUI::ShowUI() {
  for (PlayerUI* hud : ui_list.All()) hud->Show(false);
}

void PlayerUI::HideUI() {
  for (PlayerUI* hud : ui_list.All()) hud->Hide(false);
}

// One HUD speaks for all, since ShowUI and HideUI switch them together. With no HUD the answer is
// false.
bool PlayerUI::IsUIVisible() {
  return ui_list.Count() > 0 && ui_list.All().front()->IsVisible();
}

PlayerUI* PlayerUI::Get(int id) {
  for (PlayerUI* hud : ui_list.All())
    if (hud->player_id == id) return hud;
  return nullptr;
}

// Goes by the first character, not by the first entry of ui_list, so it is null when that
// character has no HUD.
PlayerUI* PlayerUI::GetFirst() {
  PlayerCharacter* first = PlayerCharacter::GetFirst();
  return first ? Get(first->player_id) : nullptr;
}

FK_METHOD(PlayerUI, OnClickUnmount)
FK_METHOD(PlayerUI, OnClickCraft)

} // namespace Furrowkin
