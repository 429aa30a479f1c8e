#pragma once
// The world action menu: a small panel in the 3D scene above an object,
// listing the object's plain actions that can run now. One per player; it
// closes when its player walks away, when the object goes, on a right
// click in the world, and on the cancel or use key.

#include "engine/core/instance_list.h"
#include "game/ui/ui_slot_panel.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Animator;
}

namespace Furrowkin {

class PlayerCharacter;
class SAction;
class Selectable;

class ActionSelector : public UISlotPanel {
public:
  // How far beyond the object's use range the player may walk from where
  // the menu opened before it closes.
  static constexpr float kCloseRangeFactor = 1.2f;

  FK_REFLECT_DERIVED(ActionSelector, UISlotPanel)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<engine::Animator> animator;
  engine::Handle<PlayerCharacter> character; // whose menu it is, while shown
  engine::Handle<Selectable> select;         // the object, while shown
  glm::vec3 interact_pos{0.0f};              // where the menu was opened

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- showing ----
  using UISlotPanel::Show;
  // Opens the menu for `select` at `pos`; a no-op when it is already open
  // for the same object and character.
  void Show(PlayerCharacter* character, Selectable* select, glm::vec3 pos);
  void Hide(bool instant = false) override;
  // Gives the next free buttons the object's plain actions that can run.
  void RefreshSelector();

  // ---- buttons and input ----
  void OnClick(UISlot* slot);
  void OnClickAction(const SAction* action);
  void OnAccept(UISlot* slot);
  void OnCancel(UISlot* slot);
  void OnMouseClick(glm::vec3 pos, Selectable* clicked);

  Selectable* GetSelectable() const;
  PlayerCharacter* GetPlayer() const;

  // ---- class-wide ----
  // The selector of that player; a free one is bound to the player first.
  static ActionSelector* Get(int player_id);
  static const std::vector<ActionSelector*>& GetAll() { return selector_list.All(); }

private:
  static inline engine::InstanceList<ActionSelector> selector_list;
};

} // namespace Furrowkin
