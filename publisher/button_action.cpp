/*
 * Connects the Button on the same object to Run, which switches objects on and off and then sends
 * the named method to the target, or to its own object when the target handle yields nothing.
 */
#include "publisher/button_action.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"

FK_COMPONENT(ButtonAction)

void ButtonAction::Awake() {
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) {
    engine::LogWarning("The button action on " + gameObject().name() + " has no Button");
    return;
  }
  button->onClick.AddListener(this, [this] { Run(); });
}

void ButtonAction::Run() {
  if (engine::GameObject* o = open.Get()) o->SetActive(true);
  // Closing comes second, so an object named in both handles ends up inactive.
  if (engine::GameObject* c = close.Get()) c->SetActive(false);
  if (method.empty()) return;
  engine::GameObject* receiver = target.Get() ? target.Get() : &gameObject();
  if (!receiver->SendMessage(method))
    engine::LogWarning("The button " + gameObject().name() + " calls \"" + method +
                       "\", which nothing on " + receiver->name() + " has");
}
