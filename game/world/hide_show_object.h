#pragma once
// An object whose shown or hidden state is remembered in the world-state
// record under its identifier (a bridge that appears once built, a rock that
// goes once cleared). One never hidden or shown starts as `visible_at_start`.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace Furrowkin {

class UniqueID;

class HideShowObject : public engine::Component {
public:
  bool visible_at_start = true;

  FK_REFLECT(HideShowObject)
  FK_FIELD(visible_at_start)
  FK_REFLECT_END

  engine::Handle<UniqueID> unique_id;

  void Awake() override;
  void Start() override;

  // Records the state and shows or hides the object.
  void Show();
  void Hide();
  bool HasUID() const;
};

} // namespace Furrowkin
