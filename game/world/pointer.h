#pragma once
// The pointer as the world sees it: the selectables under it, where it
// meets the floor, whether it is held. The mouse
// controls (PlayerControlsMouse, game/player) derive from it and make
// themselves the current pointer while they live; a scene without them has
// no pointer and nothing under it.

#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Furrowkin {

class Selectable;

class Pointer : public engine::Component {
public:
  // The current pointer, or none.
  static Pointer* Get() { return current_.Get(); }

  // The selectables under the pointer at the last ray cast (live ones).
  virtual std::vector<Selectable*> GetRaycastList() const = 0;
  // Where the pointer meets the floor, at the last ray cast.
  virtual glm::vec3 GetPointingPos() const = 0;
  // The left button is held down over the world.
  virtual bool IsMouseHold() const = 0;

protected:
  void MakeCurrentPointer() { current_ = engine::Handle<Pointer>(this); }
  void ReleaseCurrentPointer() {
    if (current_.Get() == this) current_.Reset();
  }

private:
  static inline engine::Handle<Pointer> current_;
};

} // namespace Furrowkin
