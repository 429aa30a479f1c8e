#pragma once
// The more-games button: it opens the host's page advertising more games.
// The host answers "SetMoreGame" with "-1" when it does not offer it.

#include "publisher/host_value_view.h"

class MoreGameManager : public HostOptionButton {
public:
  FK_REFLECT_DERIVED(MoreGameManager, HostOptionButton)
  FK_REFLECT_END

  void setMoreGame(const std::string& value) { OnAnswer(value); }
  // Opens the page now (what a click does).
  void MoreGame();

protected:
  std::string_view HostMethod() const override { return "SetMoreGame"; }
  std::string_view CallbackMethod() const override { return "setMoreGame"; }
  std::string_view ClickMethod() const override { return "MoreGame"; }
};
