#pragma once
// The root of the game's UI, one per scene (the data registry creates it
// from AssetData's UI template when the scene has none). It owns the pause
// and game-over panels, toggles the player's pause, tells the controls and
// the camera whether a panel that takes the pointer is open, and converts
// between world, screen and canvas positions.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui_raycaster.h"
#include "game/core/game_ui.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace Furrowkin {

class UISlotPanel;

class TheUI : public engine::Component, public GameUI {
public:
  // ---- settings ----
  engine::Handle<engine::CanvasGroup> gameplay_ui; // the gameplay layer
  engine::Handle<UISlotPanel> pause_panel;
  engine::Handle<UISlotPanel> game_over_panel;
  std::string ui_sound;                            // the pause button's sound
  glm::vec4 filter_red{1.0f, 0.0f, 0.0f, 0.4f};    // item filter at level 2
  glm::vec4 filter_yellow{1.0f, 0.9f, 0.0f, 0.4f}; // item filter at level 1

  FK_REFLECT(TheUI)
  FK_FIELD(gameplay_ui)
  FK_FIELD(pause_panel)
  FK_FIELD(game_over_panel)
  FK_FIELD(ui_sound)
  FK_FIELD(filter_red)
  FK_FIELD(filter_yellow)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<engine::Canvas> canvas;
  engine::Handle<engine::RectTransform> rect;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static TheUI* Get();

  // ---- panels ----
  void ShowGameOver();
  // Unpauses a paused game (for any reason), else pauses it.
  void OnClickPause();
  // A storage, reading or shop page, the pause or the game-over panel is
  // visible: the controls and the camera leave gameplay input alone.
  bool IsBlockingPanelOpened() const override;
  bool IsFullPanelOpened() const override;
  bool IsPanelFocused() const override;
  InventorySlot GetSelectedSlot(int player_id) const override;
  void CancelSelection(int player_id) override;
  ItemSlot* GetSelectedItemSlot(int player_id) const override;
  const ItemData* GetSelectedItem(int player_id) const override;
  void ShowActionMenu(PlayerCharacter* character, Selectable* select, glm::vec3 pos) override;
  bool IsMenuOpened() const;
  bool GetSlotScreenPos(const std::string& inventory_uid, int slot, glm::vec2* screen,
                        bool* filled) const override;
  bool GetGoldScreenPos(int player_id, glm::vec2* screen) const override;
  bool IsStorageShown(const std::string& uid) const override;

  // ---- positions ----
  glm::vec2 WorldToScreenPos(glm::vec3 world) const;
  // In the root rectangle's local space (its pivot is the origin).
  glm::vec2 ScreenPointToCanvasPos(glm::vec2 pos) const;
  glm::vec2 ScreenPointToCanvasPos(glm::vec2 pos, const engine::RectTransform* local_rect) const;
  glm::vec2 WorldToCanvasPos(glm::vec3 world) const;
  glm::vec2 GetCanvasSize() const;
  // ScreenPointToCanvasPos of the scene's root, or the screen point itself
  // when the scene has no UI root.
  static glm::vec2 ScreenToCanvasPos(glm::vec2 pos);

  // ---- UI ray casts ----
  static std::vector<engine::UIRaycastResult> RaycastAllUI(glm::vec2 mouse_pos);
  // The nearest element under the point (only distances below 999 count);
  // false when there is none.
  static bool RaycastUI(glm::vec2 mouse_pos, engine::UIRaycastResult* result = nullptr);
  static engine::GameObject* RaycastUIObject(glm::vec2 mouse_pos);
  static bool IsMouseOverUI(glm::vec2 mouse_pos);

private:
  static inline engine::Handle<TheUI> _instance;
  static inline engine::Handle<engine::GameObject> select_fx_;
  static inline engine::Handle<engine::GameObject> drag_fx_;
};

} // namespace Furrowkin
