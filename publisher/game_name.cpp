/*
 * Puts the host's reply, unchanged, on a label, or deactivates the object when the value is not
 * offered.
 */
#include "publisher/game_name.h"

#include "engine/core/game_object.h"
#include "engine/core/invoke.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "publisher/my_helper.h"

FK_COMPONENT(GameName)
FK_METHOD_STRING(GameName, setEmail)

void GameName::setEmail(const std::string& value) {
  if (value == kNotOffered) {
    MyHelper::Hide(gameObject());
    return;
  }
  engine::Text* label = EmailNum.Get();
  if (!label) label = gameObject().GetComponent<engine::Text>();
  // With neither a linked label nor a Text here, the answer is dropped.
  if (label) label->SetText(value);
}
