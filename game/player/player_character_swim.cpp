#include "game/player/player_character_swim.h"

#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics.h"
#include "game/core/the_audio.h"
#include "game/core/the_game.h"
#include "game/player/player_character.h"
#include "game/player/player_character_attribute.h"
#include "game/player/the_camera.h"

#include <algorithm>

namespace Furrowkin {

FK_COMPONENT(PlayerCharacterSwim)

namespace {

bool IsStopped(const PlayerCharacter* player) {
  const TheGame* game = TheGame::Get();
  return (game && game->IsPaused()) || !player || player->IsDead();
}

} // namespace

void PlayerCharacterSwim::Awake() {
  character = engine::Handle<PlayerCharacter>(gameObject().GetComponent<PlayerCharacter>());
  if (engine::GameObject* mesh = swim_mesh_offset.Get())
    swim_mesh_tpos = mesh->transform().LocalPosition();
}

void PlayerCharacterSwim::Start() {
  if (swim_ongoing_fx) {
    if (engine::GameObject* fx = swim_ongoing_fx->Instantiate(&transform())) {
      fx->SetActive(false);
      swimming_fx = engine::Handle<engine::GameObject>(fx);
    }
  }
  for (int layer = 0; layer < engine::Layers::kCount; ++layer)
    if (engine::Physics::IsLayerInMask(layer, water_obstacle_layer))
      engine::Physics::IgnoreLayerCollision(gameObject().layer(), layer, true);
}

void PlayerCharacterSwim::FixedUpdate() {
  const PlayerCharacter* player = character.Get();
  if (IsStopped(player)) return;
  cground_layers.clear();
  glm::vec3 center = player->GetColliderCenter();
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(center, -engine::mathf::kUp, player->GetColliderHeightRadius()))
    cground_layers.push_back(hit.layer);
}

void PlayerCharacterSwim::Update() {
  PlayerCharacter* player = character.Get();
  if (IsStopped(player)) return;
  bool in_water = engine::Physics::IsAnyLayerInMask(cground_layers, water_layer);
  if (is_swimming && !in_water)
    StopSwimming();
  else if (!is_swimming && in_water)
    StartSwim();

  float dt = engine::Time::DeltaTime();
  if (engine::GameObject* mesh = swim_mesh_offset.Get()) {
    glm::vec3 local = mesh->transform().LocalPosition();
    float t = std::clamp(20.0f * dt, 0.0f, 1.0f);
    mesh->transform().SetLocalPosition(local + (swim_mesh_tpos - local) * t);
  }
  // Real seconds: a faster game clock does not tire the swimmer faster.
  if (is_swimming)
    if (auto* attributes = gameObject().GetComponent<PlayerCharacterAttribute>())
      attributes->AddAttribute(AttributeType::Energy, -swim_energy * dt);
}

void PlayerCharacterSwim::StartSwim() {
  PlayerCharacter* player = character.Get();
  if (is_swimming || !player) return;
  is_swimming = true;
  swim_mesh_tpos += engine::mathf::kUp * swim_offset_y;
  if (swim_start_fx) swim_start_fx->Instantiate(player->GetPosition());
  ShowOngoing(true);
  player->TriggerBusy(kEnterExitBusy);
  if (swim_offset_camera)
    if (TheCamera* camera = TheCamera::Get()) camera->SetOffset(engine::mathf::kUp * swim_offset_y);
  if (!swim_start_audio.empty()) TheAudio::SFX("character", swim_start_audio, 0.8f);
}

void PlayerCharacterSwim::StopSwimming() {
  PlayerCharacter* player = character.Get();
  if (!is_swimming || !player) return;
  is_swimming = false;
  swim_mesh_tpos -= engine::mathf::kUp * swim_offset_y;
  ShowOngoing(false);
  player->TriggerBusy(kEnterExitBusy);
  if (swim_offset_camera)
    if (TheCamera* camera = TheCamera::Get()) camera->SetOffset(glm::vec3(0.0f));
}

void PlayerCharacterSwim::ShowOngoing(bool shown) {
  if (engine::GameObject* fx = swimming_fx.Get()) fx->SetActive(shown);
}

} // namespace Furrowkin
