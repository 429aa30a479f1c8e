#include "game/ui/the_ui.h"

#include "game/core/asset_data.h"
#include "game/core/the_audio.h"
#include "game/core/the_game.h"
#include "game/player/player_character.h"
#include "game/player/player_controls.h"
#include "game/player/the_camera.h"
#include "game/ui/action_selector.h"
#include "game/ui/confirm_panel.h"
#include "game/ui/game_menu_panel.h"
#include "game/ui/item_slot.h"
#include "game/ui/item_slot_panel.h"
#include "game/ui/mixing_panel.h"
#include "game/ui/options_panel.h"
#include "game/ui/player_ui.h"
#include "game/ui/read_panel.h"
#include "game/ui/shop_panel.h"
#include "game/ui/storage_panel.h"
#include "game/ui/ui_slot_panel.h"

#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Furrowkin {

FK_COMPONENT(TheUI)

namespace {

// An unset or destroyed panel counts as closed.
bool PanelVisible(const engine::Handle<UISlotPanel>& panel) {
  return panel.Get() && panel->IsVisible();
}

} // namespace

void TheUI::Awake() {
  _instance = this;
  MakeCurrent();
  canvas = gameObject().GetComponent<engine::Canvas>();
  rect = gameObject().GetComponent<engine::RectTransform>();
}

void TheUI::Start() {
  if (engine::Canvas* c = canvas.Get()) c->world_camera = TheCamera::GetCamera();
  if (TheGame* game = TheGame::Get())
    game->onGameOver.AddListener(this, [this] { ShowGameOver(); });

  const AssetData& assets = AssetData::Get();
  if (!TheGame::IsMobile() && !select_fx_.Get() && assets.item_select_fx)
    select_fx_ = assets.item_select_fx->Instantiate(glm::vec3(0.0f));
  if (!drag_fx_.Get() && assets.item_drag_fx)
    drag_fx_ = assets.item_drag_fx->Instantiate(glm::vec3(0.0f));

  if (!gameObject().GetComponentInChildren<PlayerUI>(true))
    engine::LogError("Warning: Missing PlayerUI script on the Gameplay tab in the UI prefab");
}

void TheUI::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
  ReleaseCurrent();
}

TheUI* TheUI::Get() {
  return _instance.Get();
}

void TheUI::Update() {
  TheGame* game = TheGame::Get();
  bool paused_by_player = game && game->IsPausedByPlayer();
  if (UISlotPanel* pause = pause_panel.Get()) pause->SetVisible(paused_by_player);

  if (game) {
    for (PlayerControls* controls : PlayerControls::GetAll()) {
      if (!controls->IsPressPause()) continue;
      // The pause key closes what lies over the pause menu first.
      OptionsPanel* options = OptionsPanel::Get();
      ConfirmPanel* confirm = ConfirmPanel::Get();
      if (options && options->IsListening()) continue; // the key being bound
      if (options && options->IsVisible()) {
        options->OnClickClose();
      } else if (confirm && confirm->IsVisible()) {
        confirm->OnClickNo();
      } else if (GameMenuPanel::IsBusy()) {
        // A load or new game is under way: the pause stays as it is.
      } else if (!game->IsPausedByPlayer()) {
        game->Pause();
      } else {
        game->Unpause();
      }
    }
  }

  UISlotPanel* pause = pause_panel.Get();
  if (!pause || !game) return;
  if (pause->IsVisible() && game->IsPausedByPlayer() && PlayerControls::IsAnyGamePad() &&
      UISlotPanel::GetFocusedPanel() != pause)
    pause->Focus();
  if (pause->focused && !game->IsPausedByPlayer()) UISlotPanel::UnfocusAll();
}

// ---- panels ----

void TheUI::ShowGameOver() {
  // Selections are dropped for every HUD first, so no item menu stays open along with the
  // game-over panel.
  for (PlayerUI* hud : PlayerUI::GetAll()) hud->CancelSelection();
  if (UISlotPanel* panel = game_over_panel.Get()) panel->Show(false);
}

void TheUI::OnClickPause() {
  if (TheGame* game = TheGame::Get()) {
    if (game->IsPaused())
      game->Unpause();
    else
      game->Pause();
  }
  if (!ui_sound.empty()) TheAudio::SFX("UI", ui_sound, 0.8f);
}

bool TheUI::IsBlockingPanelOpened() const {
  return StoragePanel::IsAnyVisible() || ShopPanel::IsAnyVisible() || ReadPanel::IsAnyVisible() ||
         (MixingPanel::Get() && MixingPanel::Get()->IsVisible()) || IsFullPanelOpened();
}

bool TheUI::IsFullPanelOpened() const {
  return IsMenuOpened();
}

bool TheUI::IsPanelFocused() const {
  return UISlotPanel::GetFocusedPanel() != nullptr;
}

InventorySlot TheUI::GetSelectedSlot(int player_id) const {
  PlayerUI* hud = PlayerUI::Get(player_id);
  std::shared_ptr<InventoryData> inventory = hud ? hud->GetSelectedSlotInventory() : nullptr;
  return inventory ? InventorySlot(inventory, hud->GetSelectedSlotIndex()) : InventorySlot();
}

void TheUI::CancelSelection(int player_id) {
  if (PlayerUI* hud = PlayerUI::Get(player_id)) hud->CancelSelection();
}

ItemSlot* TheUI::GetSelectedItemSlot(int player_id) const {
  PlayerUI* hud = PlayerUI::Get(player_id);
  return hud ? hud->GetSelectedSlot() : nullptr;
}

const ItemData* TheUI::GetSelectedItem(int player_id) const {
  ItemSlot* slot = GetSelectedItemSlot(player_id);
  return slot ? slot->GetItem() : nullptr;
}

void TheUI::ShowActionMenu(PlayerCharacter* character, Selectable* select, glm::vec3 pos) {
  if (ActionSelector* menu = character ? ActionSelector::Get(character->player_id) : nullptr)
    menu->Show(character, select, pos);
}

bool TheUI::IsMenuOpened() const {
  OptionsPanel* options = OptionsPanel::Get();
  ConfirmPanel* confirm = ConfirmPanel::Get();
  return PanelVisible(pause_panel) || PanelVisible(game_over_panel) ||
         (options && options->IsVisible()) || (confirm && confirm->IsVisible());
}

bool TheUI::GetSlotScreenPos(const std::string& inventory_uid, int slot, glm::vec2* screen,
                             bool* filled) const {
  ItemSlotPanel* panel = ItemSlotPanel::Get(inventory_uid);
  ItemSlot* cell = panel ? panel->GetSlotByIndex(slot) : nullptr;
  if (!cell || !panel->IsVisible()) return false;
  if (screen) *screen = glm::vec2(panel->GetSlotWorldPosition(slot));
  if (filled) *filled = cell->GetItem() != nullptr;
  return true;
}

bool TheUI::GetGoldScreenPos(int player_id, glm::vec2* screen) const {
  PlayerUI* hud = PlayerUI::Get(player_id);
  engine::Text* gold = hud ? hud->gold_value.Get() : nullptr;
  auto* r = gold ? gold->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!r || !gold->gameObject().ActiveInHierarchy()) return false;
  if (screen) *screen = glm::vec2(r->WorldCenter());
  return true;
}

bool TheUI::IsStorageShown(const std::string& uid) const {
  if (uid.empty()) return false;
  for (StoragePanel* panel : StoragePanel::GetAll())
    if (panel->IsVisible() && panel->GetStorageUID() == uid) return true;
  return false;
}

// ---- positions ----

glm::vec2 TheUI::WorldToScreenPos(glm::vec3 world) const {
  engine::Camera* camera = TheCamera::GetCamera();
  return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(0.0f);
}

glm::vec2 TheUI::ScreenPointToCanvasPos(glm::vec2 pos) const {
  return ScreenPointToCanvasPos(pos, rect.Get());
}

glm::vec2 TheUI::ScreenPointToCanvasPos(glm::vec2 pos,
                                        const engine::RectTransform* local_rect) const {
  glm::vec2 local(0.0f);
  // If there is no rectangle or the conversion fails, the screen point is handed back unchanged.
  if (local_rect && local_rect->ScreenPointToLocalPoint(pos, &local)) return local;
  return pos;
}

glm::vec2 TheUI::WorldToCanvasPos(glm::vec3 world) const {
  return ScreenPointToCanvasPos(WorldToScreenPos(world));
}

glm::vec2 TheUI::GetCanvasSize() const {
  engine::RectTransform* r = rect.Get();
  return r ? r->Size() : glm::vec2(0.0f);
}

glm::vec2 TheUI::ScreenToCanvasPos(glm::vec2 pos) {
  TheUI* ui = Get();
  return ui ? ui->ScreenPointToCanvasPos(pos) : pos;
}

// ---- UI ray casts ----

std::vector<engine::UIRaycastResult> TheUI::RaycastAllUI(glm::vec2 mouse_pos) {
  return engine::UIRaycaster::RaycastAll(mouse_pos);
}

bool TheUI::RaycastUI(glm::vec2 mouse_pos, engine::UIRaycastResult* result) {
  // This points into hits, so the result is copied out before that vector goes away. On a miss the
  // caller's result is left untouched. The strict comparison keeps the first of several hits at
  // equal distance.
  const engine::UIRaycastResult* nearest = nullptr;
  float best = 999.0f;
  std::vector<engine::UIRaycastResult> hits = RaycastAllUI(mouse_pos);
  for (const engine::UIRaycastResult& hit : hits) {
    if (hit.distance < best) {
      best = hit.distance;
      nearest = &hit;
    }
  }
  if (nearest && result) *result = *nearest;
  return nearest != nullptr;
}

engine::GameObject* TheUI::RaycastUIObject(glm::vec2 mouse_pos) {
  engine::UIRaycastResult hit;
  return RaycastUI(mouse_pos, &hit) ? hit.object : nullptr;
}

// Asks the ray caster directly, so the distance limit of RaycastUI plays no part here.
bool TheUI::IsMouseOverUI(glm::vec2 mouse_pos) {
  return engine::UIRaycaster::IsPointOverUI(mouse_pos);
}

FK_METHOD(TheUI, OnClickPause)

} // namespace Furrowkin
