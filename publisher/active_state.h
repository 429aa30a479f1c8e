#pragma once
// Shows a native advertisement each time its object appears.

#include "engine/core/component.h"
#include "engine/core/reflect.h"

class ActiveState : public engine::Component {
public:
  FK_REFLECT(ActiveState)
  FK_REFLECT_END

  void OnEnable() override;
};
