#include "publisher/email_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/invoke.h"
#include "engine/core/type_registry.h"
#include "engine/i18n/tr.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "publisher/my_helper.h"

FK_COMPONENT(EmailManager)
FK_METHOD_STRING(EmailManager, setEmail)

void EmailManager::AfterRequest() {
  // Follows each request, so a button switched on in the meantime is off again at the next enable.
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->SetEnabled(false);
}

void EmailManager::setEmail(const std::string& value) {
  if (value == kNotOffered) {
    MyHelper::Hide(gameObject());
    return;
  }
  engine::Text* label = EmailNum.Get();
  if (!label) label = gameObject().GetComponent<engine::Text>();
  if (label) label->SetSourceText("客服邮箱：{0}", {value + mail_domain});
}
