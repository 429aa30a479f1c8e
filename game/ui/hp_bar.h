#pragma once
// The hit-point bar over a damaged object (a tree being chopped, a hurt
// animal): invisible while the object is unhurt, gone when it dies. It
// lives on a world-space canvas made from the object's bar template.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace engine {
class CanvasGroup;
class UIImage;
} // namespace engine

namespace Furrowkin {

class Destructible;

class HPBar : public engine::Component {
public:
  engine::Handle<engine::UIImage> fill;
  engine::Handle<Destructible> target;

  FK_REFLECT(HPBar)
  FK_FIELD(fill)
  FK_FIELD(target)
  FK_REFLECT_END

  engine::Handle<engine::CanvasGroup> canvas_group;

  void Start() override;
  void Update() override;
};

} // namespace Furrowkin
