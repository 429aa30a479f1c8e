#pragma once
// The account-cancellation button: it has the host erase the application's
// data.
// The host answers "SetZhuXiao" with "-1" when it does not offer it.

#include "publisher/host_value_view.h"

class HWZhuXiao : public HostOptionButton {
public:
  FK_REFLECT_DERIVED(HWZhuXiao, HostOptionButton)
  FK_REFLECT_END

  void setZhuXiao(const std::string& value) { OnAnswer(value); }

protected:
  std::string_view HostMethod() const override { return "SetZhuXiao"; }
  std::string_view CallbackMethod() const override { return "setZhuXiao"; }
  std::string_view ClickMethod() const override { return "CleanPackageData"; }
};
