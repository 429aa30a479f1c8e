#pragma once
// A label showing the game's display name as the host knows it; hidden when
// the host answers "-1".

#include "engine/core/handle.h"
#include "publisher/host_value_view.h"

namespace engine {
class Text;
}

class GameName : public HostValueView {
public:
  // The label to fill; empty: the Text on this object.
  engine::Handle<engine::Text> EmailNum;

  FK_REFLECT_DERIVED(GameName, HostValueView)
  FK_FIELD(EmailNum)
  FK_REFLECT_END

  void setEmail(const std::string& value);

protected:
  std::string_view HostMethod() const override { return "SetGameName"; }
  std::string_view CallbackMethod() const override { return "setEmail"; }
};
