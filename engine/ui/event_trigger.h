#pragma once
// Pointer events as engine events, for code that listens from elsewhere
// (a panel listening to its cells, a tooltip to what it describes).
// Listeners tied to an owner are dropped once the owner is gone.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/reflect.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
public:
  FK_REFLECT(EventTrigger)
  FK_REFLECT_END

  Event<const PointerEvent&> onPointerEnter;
  Event<const PointerEvent&> onPointerExit;
  Event<const PointerEvent&> onPointerDown;
  Event<const PointerEvent&> onPointerUp;
  Event<const PointerEvent&> onPointerClick;

  void OnPointerEnter(const PointerEvent& e) override { onPointerEnter.Invoke(e); }
  void OnPointerExit(const PointerEvent& e) override { onPointerExit.Invoke(e); }
  void OnPointerDown(const PointerEvent& e) override { onPointerDown.Invoke(e); }
  void OnPointerUp(const PointerEvent& e) override { onPointerUp.Invoke(e); }
  void OnPointerClick(const PointerEvent& e) override { onPointerClick.Invoke(e); }
};

} // namespace engine
