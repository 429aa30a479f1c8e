#include "game/creatures/bird.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/physics_tool.h"
#include "game/core/the_game.h"
#include "game/creatures/character.h"
#include "game/creatures/creature_senses.h"
#include "game/player/player_character.h"
#include "game/world/destructible.h"
#include "game/world/selectable.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(Bird)

namespace {

constexpr float kFlyHeight = 20.0f;    // above the start, where it vanishes
constexpr float kGroundSearch = 50.0f; // above and below the landing point

bool IsPaused() {
  const TheGame* game = TheGame::Get();
  return game && game->IsPaused();
}

} // namespace

void Bird::Awake() {
  engine::GameObject& object = gameObject();
  character = engine::Handle<Character>(object.GetComponent<Character>());
  destruct = engine::Handle<Destructible>(object.GetComponent<Destructible>());
  for (engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>(true))
    colliders.emplace_back(collider);
  start_pos = target_pos = transform().Position();
  state_timer = 99.0f;
  slow_update.Start();
  transform().SetRotation(engine::mathf::Euler(0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f));
}

void Bird::Start() {
  start_pos = target_pos = transform().Position();
  if (Destructible* destructible = destruct.Get())
    destructible->onDeath.AddListener(this, [this] { OnDeath(); });
}

void Bird::Update() {
  if (IsPaused()) return;
  if (!started_) {
    started_ = true;
    StopFly();
  }
  const float delta = engine::Time::DeltaTime();
  state_timer += delta;
  switch (state) {
  case BirdState::Sit:
    if (state_timer > sit_duration) FlyAway();
    break;
  case BirdState::Alerted:
    if (state_timer > reaction_time) FlyAway();
    break;
  case BirdState::Fly:
    // High enough: out of sight until it comes down.
    if (fly_shown_ && Reached()) ShowModels(false, false);
    if (state_timer > fly_duration) StopFly();
    break;
  case BirdState::FlyDown:
    if (Reached()) Land();
    break;
  case BirdState::Dead:
    return;
  }

  if (slow_update.Tick(delta) && state == BirdState::Sit) DetectThreat();
}

bool Bird::Reached() const {
  const Character* mover = character.Get();
  float threshold = mover ? mover->moving_threshold : 0.15f;
  return glm::distance(transform().Position(), target_pos) < threshold * 2.0f;
}

void Bird::FlyAway() {
  state_timer = 0.0f;
  FindFlyPosition(transform().Position(), wander_radius, target_pos);
  state = BirdState::Fly;
  ShowModels(false, true);
  if (Character* mover = character.Get()) mover->MoveTo(target_pos);
  SetColliders(false);
}

void Bird::StopFly() {
  state_timer = 0.0f;
  glm::vec3 ground;
  if (!FindGroundPosition(start_pos, wander_radius, ground)) return; // tries again later
  state = BirdState::FlyDown;
  target_pos = ground;
  ShowModels(false, true);
  if (Character* mover = character.Get()) mover->MoveTo(target_pos);
  SetColliders(false);
}

void Bird::Land() {
  state_timer = engine::Random::Range(-1.0f, 1.0f);
  state = BirdState::Sit;
  ShowModels(true, false);
  SetColliders(true);
}

void Bird::StopMoving() {
  target_pos = transform().Position();
  if (Character* mover = character.Get()) mover->Stop();
}

bool Bird::InView(glm::vec3 pos, float distance) const {
  return InViewCone(transform(), pos, distance, detect_angle, detect_360_range);
}

void Bird::DetectThreat() {
  const glm::vec3 pos = transform().Position();
  bool alarmed = false;
  for (PlayerCharacter* player : PlayerCharacter::GetAll()) {
    float d = glm::distance(player->GetPosition(), pos);
    if (d < detect_range && InView(player->GetPosition(), d)) {
      alarmed = true;
      break;
    }
  }
  if (!alarmed) {
    const Destructible* own = destruct.Get();
    const GroupData* own_group = own ? own->target_group : nullptr;
    // Only a creature that can strike is a threat.
    for (const Character* hunter : Character::GetAll()) {
      if (!hunter->attack_enabled) continue; // most creatures never strike
      const Selectable* select = hunter->GetSelectable();
      if (!select || !select->IsActive()) continue;
      if (&hunter->gameObject() == &gameObject()) continue;
      const Destructible* other = hunter->GetDestructible();
      if (!other || other->target_group == own_group) continue;
      if (glm::distance(select->transform().Position(), pos) < detect_range) {
        alarmed = true;
        break;
      }
    }
  }
  if (!alarmed) return;
  state = BirdState::Alerted;
  state_timer = 0.0f;
  StopMoving();
}

bool Bird::FindFlyPosition(glm::vec3 pos, float radius, glm::vec3& fly_pos) const {
  fly_pos = glm::vec3(pos.x + engine::Random::Range(-radius, radius), start_pos.y + kFlyHeight,
                      pos.z + engine::Random::Range(-radius, radius));
  return true;
}

bool Bird::FindGroundPosition(glm::vec3 pos, float radius, glm::vec3& ground_pos) const {
  glm::vec3 q(pos.x + engine::Random::Range(-radius, radius), pos.y,
              pos.z + engine::Random::Range(-radius, radius));
  const Character* mover = character.Get();
  int layer = mover ? mover->ground_layer : -1;
  return PhysicsTool::FindGroundPosition(q, kGroundSearch, layer, ground_pos);
}

void Bird::OnDeath() {
  StopMoving();
  state = BirdState::Dead;
  state_timer = 0.0f;
  ShowModels(true, false);
  if (engine::GameObject* model = sit_model.Get())
    if (auto* anim = model->GetComponentInChildren<engine::Animator>()) anim->SetTrigger("Death");
}

void Bird::ShowModels(bool sit, bool fly) {
  sit_shown_ = sit;
  fly_shown_ = fly;
  engine::GameObject* sit_object = sit_model.Get();
  engine::GameObject* fly_object = fly_model.Get();
  if (!sit_object && !fly_object) {
    for (engine::MeshRenderer* renderer :
         gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
      renderer->SetEnabled(sit || fly);
    return;
  }
  if (sit_object && sit_object == fly_object) {
    sit_object->SetActive(sit || fly);
    return;
  }
  if (sit_object) sit_object->SetActive(sit);
  if (fly_object) fly_object->SetActive(fly);
}

void Bird::SetColliders(bool enabled) {
  for (const engine::Handle<engine::Collider>& handle : colliders)
    if (engine::Collider* collider = handle.Get()) collider->SetEnabled(enabled);
}

} // namespace Furrowkin
