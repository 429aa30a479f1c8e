#pragma once
// The camera controller as the world sees it: which way it faces. A ghost
// being placed turns with it. The camera controller (TheCamera, game/player)
// derives from it and makes itself the current one while it lives; a scene
// without one has none.

#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Furrowkin {

class CameraView : public engine::Component {
public:
  // The current camera controller, or none.
  static CameraView* Get() { return current_.Get(); }

  // The player turns the camera freely (free look).
  virtual bool IsFreeRotation() const = 0;
  // The camera's forward direction with its height dropped, normalised; zero
  // when it looks straight up or down.
  virtual glm::vec3 GetFacingFront() const = 0;
  // The camera's turn about the vertical.
  virtual glm::quat GetFacingRotation() const = 0;

protected:
  void MakeCurrentView() { current_ = engine::Handle<CameraView>(this); }
  void ReleaseCurrentView() {
    if (current_.Get() == this) current_.Reset();
  }

private:
  static inline engine::Handle<CameraView> current_;
};

} // namespace Furrowkin
