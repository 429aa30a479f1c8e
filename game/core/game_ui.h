#pragma once
// What the scene's UI root answers to the layers below the UI: whether a
// panel holds the pointer and keys, whether a full-screen panel is open,
// whether key or gamepad navigation holds a panel, and the HUD's selected
// slot. The UI root (TheUI, game/ui) derives from it and makes itself the
// current one while it lives; a scene without one has no panel open and
// nothing selected.

#include "game/core/inventory_slot.h"

#include <glm/vec3.hpp>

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
