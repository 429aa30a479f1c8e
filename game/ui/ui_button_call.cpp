/*
 * Turns a button click into a call by name: Awake subscribes Run to the Button on the same object,
 * and Run sends `method` to the target.
 */
#include "game/ui/ui_button_call.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"

namespace Furrowkin {

FK_COMPONENT(UIButtonCall)

void UIButtonCall::Awake() {
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) {
    engine::LogWarning("The button call on " + gameObject().name() + " has no Button");
    return;
  }
  button->onClick.AddListener(this, [this] { Run(); });
}

void UIButtonCall::Run() {
  // No name means nothing to call, so this is silent, unlike a name that no component answers to.
  if (method.empty()) return;
  engine::GameObject* receiver = target.Get() ? target.Get() : &gameObject();
  if (!receiver->SendMessage(method))
    engine::LogWarning("The button " + gameObject().name() + " calls \"" + method +
                       "\", which nothing on " + receiver->name() + " has");
}

} // namespace Furrowkin
