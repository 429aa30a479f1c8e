#include "game/actions/action_scene.h"

#include "engine/core/type_registry.h"
#include "game/core/the_game.h"

namespace Furrowkin {

FK_ASSET(ActionScene)

void ActionScene::DoAction(PlayerCharacter*, Selectable*) const {
  if (TheGame* game = TheGame::Get()) game->TransitionToScene(scene, entry_index);
}

} // namespace Furrowkin
