#include "game/creatures/animal_ride.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/core/player_data.h"
#include "game/core/the_game.h"
#include "game/creatures/animal_livestock.h"
#include "game/creatures/animal_wild.h"
#include "game/creatures/character.h"
#include "game/player/joystick_mobile.h"
#include "game/player/player_character.h"
#include "game/player/player_character_ride.h"
#include "game/player/player_controls.h"
#include "game/player/the_camera.h"
#include "game/world/selectable.h"

#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(AnimalRide)

namespace {

constexpr float kInputThreshold = 0.1f;

} // namespace

void AnimalRide::Awake() {
  Mount::Awake();
  character = engine::Handle<Character>(gameObject().GetComponent<Character>());
  select = engine::Handle<Selectable>(gameObject().GetComponent<Selectable>());
  animator =
      engine::Handle<engine::Animator>(gameObject().GetComponentInChildren<engine::Animator>());
  if (Character* c = character.Get()) {
    regular_speed = c->move_speed;
    default_avoid = c->avoid_obstacles;
    default_navmesh = c->use_navmesh;
    c->onDeath.AddListener(this, [this] {
      if (engine::Animator* anim = animator.Get()) anim->SetTrigger("Death");
    });
  }
}

void AnimalRide::OnDestroy() {
  Mount::OnDestroy();
}

// A game saved during a ride goes on with the rider seated.
void AnimalRide::Start() {
  const PlayerData* record = PlayerData::Get();
  const Character* c = character.Get();
  if (!record || !c || !c->HasUID()) return;
  std::string key = c->GetSubUID(kRiderTag);
  if (!record->HasCustomInt(key) || record->GetCustomInt(key) < 0) return;
  PlayerCharacter* player = PlayerCharacter::Get(record->GetCustomInt(key));
  auto* ride = player ? player->gameObject().GetComponent<PlayerCharacterRide>() : nullptr;
  if (ride && !IsDead()) ride->RideAnimal(this);
  if (!rider.Get()) SaveRider(-1); // the rider is not here: the record lets go
}

void AnimalRide::SaveRider(int player_id) {
  PlayerData* record = PlayerData::Get();
  const Character* c = character.Get();
  if (record && c && c->HasUID()) record->SetCustomInt(c->GetSubUID(kRiderTag), player_id);
}

void AnimalRide::SetRider(PlayerCharacter* player) {
  if (rider.Get() || !player) return;
  rider = engine::Handle<PlayerCharacter>(player);
  if (Character* c = character.Get()) {
    c->avoid_obstacles = false;
    c->move_speed = ride_speed;
    c->use_navmesh = use_navmesh;
    c->Stop();
  }
  SetBehaviourEnabled(false);
  SaveRider(player->player_id);
}

void AnimalRide::StopRide() {
  if (!rider.Get()) return;
  rider.Reset();
  if (Character* c = character.Get()) {
    c->move_speed = regular_speed;
    c->avoid_obstacles = default_avoid;
    c->use_navmesh = default_navmesh;
  }
  StopMove();
  SetBehaviourEnabled(true);
  SaveRider(-1);
}

void AnimalRide::RemoveRider() {
  PlayerCharacter* player = rider.Get();
  auto* ride = player ? player->gameObject().GetComponent<PlayerCharacterRide>() : nullptr;
  if (ride && ride->GetAnimal() == this)
    ride->StopRide();
  else
    StopRide();
}

void AnimalRide::SetBehaviourEnabled(bool enabled) {
  if (!enabled) {
    switched_off.clear();
    for (engine::Component* behaviour :
         {static_cast<engine::Component*>(gameObject().GetComponent<AnimalLivestock>()),
          static_cast<engine::Component*>(gameObject().GetComponent<AnimalWild>())}) {
      if (behaviour && behaviour->enabled()) {
        behaviour->SetEnabled(false);
        switched_off.emplace_back(behaviour);
      }
    }
    return;
  }
  for (const auto& handle : switched_off)
    if (engine::Component* behaviour = handle.Get()) behaviour->SetEnabled(true);
  switched_off.clear();
}

glm::vec3 AnimalRide::RiderDirection() const {
  const PlayerCharacter* player = rider.Get();
  if (!player) return glm::vec3(0.0f);
  glm::vec3 input(0.0f);
  if (const PlayerControls* controls = PlayerControls::Get(player->player_id))
    input = glm::vec3(controls->GetMove().x, 0.0f, controls->GetMove().y);
  JoystickMobile* joystick = JoystickMobile::Get();
  if (joystick && joystick->IsActiveAndEnabled() && joystick->IsActive())
    input = glm::vec3(joystick->GetDir().x, 0.0f, joystick->GetDir().y);
  if (const TheCamera* camera = TheCamera::Get()) input = camera->GetFacingRotation() * input;
  return input * ride_speed;
}

void AnimalRide::Update() {
  const TheGame* game = TheGame::Get();
  Character* c = character.Get();
  if ((game && game->IsPaused()) || !c) return;
  if (rider.Get() && !IsDead()) {
    // Nothing switches the behaviour back on during the ride (the distance
    // switch of the selectable turns scripts on as the camera nears).
    for (const auto& handle : switched_off)
      if (engine::Component* behaviour = handle.Get(); behaviour && behaviour->enabled())
        behaviour->SetEnabled(false);
    glm::vec3 direction = RiderDirection();
    if (glm::length(direction) > kInputThreshold)
      c->DirectMoveToward(direction);
    else if (c->IsStuck())
      c->Stop();
  }
  if (engine::Animator* anim = animator.Get(); anim && anim->enabled()) {
    anim->SetBool("Move", c->IsMoving());
    anim->SetBool("Run", c->IsMoving());
  }
}

void AnimalRide::StopMove() {
  if (Character* c = character.Get()) c->Stop();
  if (engine::Animator* anim = animator.Get()) {
    anim->SetBool("Move", false);
    anim->SetBool("Run", false);
  }
}

void AnimalRide::MoveTo(glm::vec3 pos) {
  if (Character* c = character.Get(); c && !IsDead()) c->MoveTo(pos);
}

void AnimalRide::DirectMoveTo(glm::vec3 pos) {
  if (Character* c = character.Get(); c && !IsDead()) c->DirectMoveTo(pos);
}

Character* AnimalRide::GetCharacter() const {
  return character.Get();
}

bool AnimalRide::IsMoving() const {
  const Character* c = character.Get();
  return c && c->IsMoving();
}

bool AnimalRide::IsDead() const {
  const Character* c = character.Get();
  return !c || c->IsDead();
}

glm::vec3 AnimalRide::GetMove() const {
  const Character* c = character.Get();
  return c ? c->GetMove() : glm::vec3(0.0f);
}

glm::vec3 AnimalRide::GetFacing() const {
  const Character* c = character.Get();
  return c ? c->GetFacing() : transform().Forward();
}

glm::vec3 AnimalRide::GetRideRoot() const {
  if (const engine::GameObject* root = ride_root.Get()) return root->transform().Position();
  return transform().Position();
}

} // namespace Furrowkin
