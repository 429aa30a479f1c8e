#pragma once
// One entry of an action menu (the world menu over an object or the item
// menu beside a slot): the action's title on a button, with a highlight
// while the gamepad cursor is on it.

#include "game/ui/ui_slot.h"

namespace engine {
class Text;
class UIImage;
} // namespace engine

namespace Furrowkin {

class SAction;

class ActionSelectorButton : public UISlot {
public:
  // ---- settings ----
  engine::Handle<engine::Text> title;
  engine::Handle<engine::UIImage> highlight; // shown under the gamepad cursor

  FK_REFLECT_DERIVED(ActionSelectorButton, UISlot)
  FK_FIELD(title)
  FK_FIELD(highlight)
  FK_REFLECT_END

  // ---- run-time state ----
  const SAction* action = nullptr;

  void Start() override;
  void Update() override;

  // Shows the button for `action`, labelled with its title.
  void SetButton(const SAction* action);
  const SAction* GetAction() const { return action; }
};

} // namespace Furrowkin
