#pragma once
// What the scene's UI root answers to the layers below the UI: whether a
// panel holds the pointer and keys, whether a full-screen panel is open,
// whether key or gamepad navigation holds a panel, and the HUD's selected
// slot. The UI root (TheUI, game/ui) derives from it and makes itself the
// current one while it lives; a scene without one has no panel open and
// nothing selected.

#include "game/core/inventory_slot.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace Furrowkin {

class ItemData;
class ItemSlot;
class PlayerCharacter;
class Selectable;

class GameUI {
public:
  // The current UI root, or none.
  static GameUI* Get() { return current_; }

  // A storage page, the pause or the game-over panel is visible: the
  // controls and the camera leave gameplay input alone.
  virtual bool IsBlockingPanelOpened() const = 0;
  // The pause or the game-over panel is visible.
  virtual bool IsFullPanelOpened() const = 0;
  // Key or gamepad navigation has a panel focused.
  virtual bool IsPanelFocused() const = 0;
  // The slot selected in that player's HUD (empty when none).
  virtual InventorySlot GetSelectedSlot(int player_id) const = 0;
  virtual void CancelSelection(int player_id) = 0;
  // The same slot as the HUD shows it (merge actions take it), and the item
  // it shows; none without a selection.
  virtual ItemSlot* GetSelectedItemSlot(int player_id) const = 0;
  virtual const ItemData* GetSelectedItem(int player_id) const = 0;
  // Opens the world action menu of `select` for that character at `pos`.
  virtual void ShowActionMenu(PlayerCharacter* character, Selectable* select, glm::vec3 pos) = 0;

  // ---- for the effects ----
  // Where a panel draws that inventory's slot on the screen (pixels, origin
  // at the bottom left) and whether the slot holds an item; false when no
  // panel shows that inventory.
  virtual bool GetSlotScreenPos(const std::string& /*inventory_uid*/, int /*slot*/,
                                glm::vec2* /*screen*/, bool* /*filled*/) const {
    return false;
  }
  // Where that player's gold counter is on the screen; false without one.
  virtual bool GetGoldScreenPos(int /*player_id*/, glm::vec2* /*screen*/) const { return false; }
  // A storage panel is shown for the storage of this identifier.
  virtual bool IsStorageShown(const std::string& /*uid*/) const { return false; }

protected:
  GameUI() = default;
  ~GameUI() = default;
  void MakeCurrent() { current_ = this; }
  void ReleaseCurrent() {
    if (current_ == this) current_ = nullptr;
  }

private:
  static inline GameUI* current_ = nullptr;
};

} // namespace Furrowkin
