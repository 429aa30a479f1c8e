/*
 * Sends the host a request whenever a view is enabled, then runs the subclass's follow-up step,
 * which for option buttons attaches the click handler.
 */
#include "publisher/host_value_view.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/host/host_bridge.h"
#include "engine/ui/button.h"
#include "publisher/my_helper.h"

void HostValueView::OnEnable() {
  engine::HostBridge::Call(HostMethod(), gameObject().name(), CallbackMethod(), TestValue);
  // Does not wait for the answer, so it must not rely on one.
  AfterRequest();
}

void HostOptionButton::AfterRequest() {
  if (FirstEnable) return;
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) {
    engine::LogWarning("The host button " + gameObject().name() + " has no Button to click");
    return;
  }
  // Set only after a Button was found, so a missing one is looked for again at the next enable.
  FirstEnable = true;
  button->onClick.AddListener(this, [this] { engine::HostBridge::Call(ClickMethod()); });
}

void HostOptionButton::OnAnswer(const std::string& value) {
  if (value == kNotOffered) MyHelper::Hide(gameObject());
}
