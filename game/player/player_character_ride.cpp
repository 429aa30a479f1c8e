#include "game/player/player_character_ride.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/core/the_game.h"
#include "game/player/player_character.h"
#include "game/player/player_controls.h"
#include "game/player/player_controls_mouse.h"
#include "game/world/mount.h"

#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(PlayerCharacterRide)

void PlayerCharacterRide::Awake() {
  character = engine::Handle<PlayerCharacter>(gameObject().GetComponent<PlayerCharacter>());
}

void PlayerCharacterRide::Start() {
  PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  if (!mouse) return;
  mouse->onClick.AddListener(this, [this](glm::vec3 pos, Selectable* s) { OnClick(pos, s); });
  mouse->onHold.AddListener(this, [this](glm::vec3 pos) { OnMouseHold(pos); });
  mouse->onLongClick.AddListener(this, [this](glm::vec3 pos) { OnLongClick(pos); });
  mouse->onRightClick.AddListener(this,
                                  [this](glm::vec3 pos, Selectable* s) { OnRightClick(pos, s); });
}

void PlayerCharacterRide::OnDestroy() {
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get()) {
    mouse->onClick.RemoveListeners(this);
    mouse->onHold.RemoveListeners(this);
    mouse->onLongClick.RemoveListeners(this);
    mouse->onRightClick.RemoveListeners(this);
  }
}

void PlayerCharacterRide::RideAnimal(Mount* animal) {
  PlayerCharacter* player = character.Get();
  if (is_riding || !animal || !player || !player->movement_enabled || animal->IsDead()) return;
  if (animal->GetRider() && animal->GetRider() != player) return;
  is_riding = true;
  player->StopMove();
  player->SetBusy(true);
  player->DisableMovement();
  player->DisableCollider();
  riding_animal = engine::Handle<Mount>(animal);
  Seat();
  animal->SetRider(player);
}

void PlayerCharacterRide::RideNearest() {
  const PlayerCharacter* player = character.Get();
  if (player) RideAnimal(Mount::GetNearest(player->GetPosition(), kNearRange));
}

void PlayerCharacterRide::Seat() {
  PlayerCharacter* player = character.Get();
  Mount* animal = riding_animal.Get();
  if (!player || !animal) return;
  player->Teleport(animal->GetRideRoot());
  player->FaceDir(animal->GetFacing());
  player->transform().SetRotation(animal->transform().Rotation());
}

void PlayerCharacterRide::Update() {
  const TheGame* game = TheGame::Get();
  PlayerCharacter* player = character.Get();
  if ((game && game->IsPaused()) || !player || player->IsDead() || !is_riding) return;
  Mount* animal = riding_animal.Get();
  if (!animal || animal->IsDead()) {
    StopRide();
    return;
  }
  Seat();
  const PlayerControls* controls = PlayerControls::Get(player->player_id);
  if (controls && player->IsControlsEnabled() &&
      (controls->IsPressJump() || controls->IsPressAction() || controls->IsPressUICancel()))
    StopRide();
}

void PlayerCharacterRide::StopRide() {
  if (!is_riding) return;
  Mount* animal = riding_animal.Get();
  is_riding = false;
  riding_animal.Reset();
  if (animal) animal->StopRide();
  if (PlayerCharacter* player = character.Get()) {
    player->SetBusy(false);
    player->EnableMovement();
    player->EnableCollider();
    player->FaceDir(player->transform().Forward());
    player->StopMove();
  }
}

void PlayerCharacterRide::OnClick(glm::vec3 pos, Selectable*) {
  const PlayerCharacter* player = character.Get();
  Mount* animal = riding_animal.Get();
  if (!is_riding || !animal || !player || !player->IsControlsEnabled()) return;
  if (player->interact_type == PlayerInteractBehavior::MoveAndInteract) animal->MoveTo(pos);
}

void PlayerCharacterRide::OnMouseHold(glm::vec3 pos) {
  const PlayerCharacter* player = character.Get();
  Mount* animal = riding_animal.Get();
  if (!is_riding || !animal || !player || !player->IsControlsEnabled() || TheGame::IsMobile())
    return;
  if (player->interact_type == PlayerInteractBehavior::MoveAndInteract) animal->DirectMoveTo(pos);
}

void PlayerCharacterRide::OnLongClick(glm::vec3 pos) {
  Mount* animal = riding_animal.Get();
  if (!is_riding || !animal) return;
  if (glm::distance(animal->transform().Position(), pos) < kNearRange) animal->RemoveRider();
}

void PlayerCharacterRide::OnRightClick(glm::vec3, Selectable*) {
  if (Mount* animal = riding_animal.Get(); is_riding && animal) animal->RemoveRider();
}

} // namespace Furrowkin
