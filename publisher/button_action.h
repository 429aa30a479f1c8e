#pragma once
// What a button of a publisher screen does, written in the screen content:
// it may open one object, close another, and call a method registered by
// name (FK_METHOD) on the components of a target object, in that order.
//
//   { "type": "ButtonAction", "target": "Home", "method": "开始游戏" }
//   { "type": "ButtonAction", "close": "AdMore/界面/签到" }

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <string>

class ButtonAction : public engine::Component {
public:
  // The object whose components are called; empty: this object.
  engine::Handle<engine::GameObject> target;
  // The method to call; "" calls nothing.
  std::string method;
  // Activated, then deactivated, on each click (either may be empty).
  engine::Handle<engine::GameObject> open;
  engine::Handle<engine::GameObject> close;

  FK_REFLECT(ButtonAction)
  FK_FIELD(target)
  FK_FIELD(method)
  FK_FIELD(open)
  FK_FIELD(close)
  FK_REFLECT_END

  void Awake() override;
  // What a click does.
  void Run();
};
