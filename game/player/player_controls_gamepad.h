#pragma once
// Where a gamepad attaches to a player's controls, and the one integration
// the game ships: the engine's first connected pad drives the controls of
// `player_id` through their hooks while it is connected, and gives them back
// to the keyboard when it goes.
//
//   left stick: walk and step menus   right stick: look
//   A: use / accept   B: cancel   X: attack / use a slot   Y: jump
//   Back: crafting    Start: pause   shoulders: turn the view   d-pad: slots

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <glm/vec2.hpp>

namespace Furrowkin {

class PlayerControls;

class PlayerControlsGamepad : public engine::Component {
public:
  // After the engine's input poll, before the controls read the hooks.
  static constexpr int kExecutionOrder = -600;

  int player_id = 0;

  FK_REFLECT(PlayerControlsGamepad)
  FK_FIELD(player_id)
  FK_REFLECT_END

  void Update() override;

  // The left stick as a menu step: only on the frame it is first pushed
  // past half way, then not again until it comes back.
  glm::vec2 MenuStep();

private:
  void Link(PlayerControls& controls);
  bool linked_ = false;
  bool menu_latched_ = false;
};

} // namespace Furrowkin
