#include "game/ui/action_progress.h"

#include "game/core/the_game.h"
#include "game/player/player_character.h"
#include "game/player/the_camera.h"
#include "game/stations/furnace.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(ActionProgress)

void ActionProgress::Start() {
  // Over a furnace the ring follows its batch.
  if (gameObject().GetComponentInParent<Furnace>()) {
    manual = true;
    return;
  }
  if (auto* character = gameObject().GetComponentInParent<PlayerCharacter>())
    StartCount(character->GetActionProgressDuration());
}

void ActionProgress::StartCount(float seconds) {
  duration = seconds;
  timer = 0.0f;
  manual = false;
}

void ActionProgress::Update() {
  TheGame* game = TheGame::Get();
  if (game && game->IsPaused()) return;
  if (TheCamera* camera = TheCamera::Get()) {
    glm::vec3 forward = camera->transform().Forward();
    if (glm::length(forward) > 0.0001f) transform().LookAt(transform().Position() + forward);
  }
  if (manual)
    if (auto* furnace = gameObject().GetComponentInParent<Furnace>())
      manual_value = furnace->GetProgress();
  float amount = manual_value;
  if (!manual) {
    timer += engine::Time::DeltaTime();
    amount = duration > 0.0f ? timer / duration : 1.0f;
  }
  if (engine::UIImage* f = fill.Get()) f->SetFillAmount(std::max(amount, 0.0f));
}

} // namespace Furrowkin
