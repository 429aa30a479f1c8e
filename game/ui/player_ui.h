#pragma once
// The heads-up display of one player: gold, the attribute and experience
// bars below it, the damage flash, the build-mode hint, the free-look
// cursor, the unmount button and the bag panel of a worn bag. It also owns
// the player's item selection across its item panels.

#include "engine/core/instance_list.h"
#include "game/ui/ui_panel.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Routine;
class Text;
class UIImage;
} // namespace engine

namespace Furrowkin {

class InventoryData;
class ItemSlot;
class ItemSlotPanel;
class PlayerCharacter;

class PlayerUI : public UIPanel {
public:
  // Seconds between two flashes that an empty attribute starts.
  static constexpr float kDamageFxInterval = 3.0f;
  // Seconds of game time the flash stays.
  static constexpr float kDamageFxDuration = 1.0f;

  // ---- settings ----
  int player_id = 0;
  engine::Handle<engine::Text> gold_value;
  engine::Handle<UIPanel> damage_fx;
  engine::Handle<engine::Text> build_mode_text;
  engine::Handle<engine::UIImage> tps_cursor; // centre cursor while the camera turns freely
  engine::Handle<engine::GameObject> unmount_button;

  FK_REFLECT_DERIVED(PlayerUI, UIPanel)
  FK_FIELD(player_id)
  FK_FIELD(gold_value)
  FK_FIELD(damage_fx)
  FK_FIELD(build_mode_text)
  FK_FIELD(tps_cursor)
  FK_FIELD(unmount_button)
  FK_REFLECT_END

  // ---- events ----
  engine::Event<> onCancelSelection;

  // ---- run-time state ----
  std::vector<engine::Handle<ItemSlotPanel>> item_slot_panels; // found below the HUD
  float damage_fx_timer = 0.0f; // negative during the 3 s after a flash

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  PlayerCharacter* GetPlayer() const;
  // The player of `hud`, or the first player for a panel outside any HUD.
  static PlayerCharacter* GetPlayerOf(const PlayerUI* hud);
  bool IsBuildMode() const;

  // ---- item selection ----
  void CancelSelection();
  ItemSlot* GetSelectedSlot() const;
  ItemSlot* GetDragSlot() const;
  int GetSelectedSlotIndex() const;
  std::shared_ptr<InventoryData> GetSelectedSlotInventory() const;

  // ---- effects and buttons ----
  void DoDamageFX();
  // A flash at most every 3 s.
  void DoDamageFXInterval();
  void OnClickUnmount();
  void OnClickCraft();

  // ---- class-wide ----
  static void ShowUI();
  static void HideUI();
  static bool IsUIVisible();
  static PlayerUI* Get(int player_id);
  static PlayerUI* GetFirst();
  static const std::vector<PlayerUI*>& GetAll() { return ui_list.All(); }

private:
  void UpdateBag(PlayerCharacter* player);
  static engine::Routine DamageFXRoutine(PlayerUI* hud);

  bool damage_hooked_ = false;
  static inline engine::InstanceList<PlayerUI> ui_list;
};

} // namespace Furrowkin
