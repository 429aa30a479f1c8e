#pragma once
// What a game button does, written in the UI content: it calls a method
// registered by name (FK_METHOD) on the components of a target object.
//
//   { "type": "UIButtonCall", "target": "Gameplay/HUD", "method": "OnClickCraft" }

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <string>

namespace Furrowkin {

class UIButtonCall : public engine::Component {
public:
  // The object whose components are called; empty: this object.
  engine::Handle<engine::GameObject> target;
  std::string method;

  FK_REFLECT(UIButtonCall)
  FK_FIELD(target)
  FK_FIELD(method)
  FK_REFLECT_END

  void Awake() override;
  void Run();
};

} // namespace Furrowkin
