#include "game/ui/action_selector_button.h"

#include "game/actions/s_action.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace Furrowkin {

FK_COMPONENT(ActionSelectorButton)

void ActionSelectorButton::Start() {
  UISlot::Start();
  if (engine::UIImage* h = highlight.Get()) h->SetEnabled(false);
}

void ActionSelectorButton::Update() {
  UpdateSlot();
  if (engine::UIImage* h = highlight.Get()) h->SetEnabled(key_hover);
}

void ActionSelectorButton::SetButton(const SAction* new_action) {
  action = new_action;
  if (engine::Text* t = title.Get())
    t->SetSourceText(new_action ? new_action->title : std::string());
  Show();
}

} // namespace Furrowkin
