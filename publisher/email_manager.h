#pragma once
// A label showing the customer-service mail box: the host supplies the part
// before the domain, this adds `mail_domain`. Hidden when the host answers
// "-1". The label is not clickable.

#include "engine/core/handle.h"
#include "publisher/host_value_view.h"

namespace engine {
class Text;
}

class EmailManager : public HostValueView {
public:
  // The label to fill; empty: the Text on this object.
  engine::Handle<engine::Text> EmailNum;
  // Appended to the host's answer.
  std::string mail_domain = "@furrowkin.example";

  FK_REFLECT_DERIVED(EmailManager, HostValueView)
  FK_FIELD(EmailNum)
  FK_FIELD(mail_domain)
  FK_REFLECT_END

  void setEmail(const std::string& value);

protected:
  std::string_view HostMethod() const override { return "SetEmail"; }
  std::string_view CallbackMethod() const override { return "setEmail"; }
  void AfterRequest() override;
};
