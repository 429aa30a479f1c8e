#pragma once
// The privacy-policy button: it opens the host's policy page.
// The host answers "SetPolicy" with "-1" when it does not offer it.

#include "publisher/host_value_view.h"

class PolicyManager : public HostOptionButton {
public:
  FK_REFLECT_DERIVED(PolicyManager, HostOptionButton)
  FK_REFLECT_END

  void setPolicy(const std::string& value) { OnAnswer(value); }
  // Opens the page now (what a click does).
  void Policy();

protected:
  std::string_view HostMethod() const override { return "SetPolicy"; }
  std::string_view CallbackMethod() const override { return "setPolicy"; }
  std::string_view ClickMethod() const override { return "Policy"; }
};
