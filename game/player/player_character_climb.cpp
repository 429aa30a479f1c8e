#include "game/player/player_character_climb.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/core/the_game.h"
#include "game/player/player_character.h"
#include "game/player/player_controls.h"
#include "game/player/player_controls_mouse.h"
#include "game/world/ladder.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(PlayerCharacterClimb)

namespace {

constexpr float kMoveThreshold = 0.1f;

glm::vec3 Flat(glm::vec3 v) {
  return glm::vec3(v.x, 0.0f, v.z);
}

} // namespace

void PlayerCharacterClimb::Awake() {
  character = engine::Handle<PlayerCharacter>(gameObject().GetComponent<PlayerCharacter>());
  Ladder::onAnyClimb.AddListener(this, [this](Ladder* ladder, PlayerCharacter* player) {
    if (player && player == character.Get()) Climb(ladder);
  });
}

void PlayerCharacterClimb::Start() {
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get())
    mouse->onClick.AddListener(this, [this](glm::vec3 pos, Selectable* s) { OnClick(pos, s); });
}

void PlayerCharacterClimb::OnDestroy() {
  Ladder::onAnyClimb.RemoveListeners(this);
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get()) mouse->onClick.RemoveListeners(this);
}

void PlayerCharacterClimb::Climb(Ladder* ladder) {
  PlayerCharacter* player = character.Get();
  if (!ladder || !player || climbing || !player->movement_enabled || climb_timer <= kClimbDelay)
    return;
  climb_ladder = engine::Handle<Ladder>(ladder);
  player->DisableMovement();
  player->StopMove();

  glm::vec3 side = ladder->GetOffsetDir(player->GetPosition());
  if (glm::length(side) < 0.0001f) side = ladder->transform().Forward();
  if (ladder->IsSideBlocked(side) && !ladder->IsSideBlocked(-side)) side = -side;
  float length = glm::length(side);
  current_offset = length > 0.0001f ? side / length * climb_offset : glm::vec3(0.0f);
  glm::vec3 ladder_pos = ladder->transform().Position();
  glm::vec3 pos = player->GetPosition();
  player->Teleport(glm::vec3(ladder_pos.x, pos.y, ladder_pos.z) + current_offset);
  player->FaceDir(-current_offset);
  auto_move = false;
  climbing = true;
  climb_timer = 0.0f;
}

void PlayerCharacterClimb::HoldAtLadder(Ladder* ladder) {
  PlayerCharacter* player = character.Get();
  glm::vec3 ladder_pos = ladder->transform().Position();
  glm::vec3 pos = player->GetPosition();
  player->Teleport(
      glm::vec3(ladder_pos.x + current_offset.x, pos.y, ladder_pos.z + current_offset.z));
  player->FaceDir(-current_offset);
}

void PlayerCharacterClimb::Update() {
  const TheGame* game = TheGame::Get();
  if (game && game->IsPaused()) return;
  float dt = engine::Time::DeltaTime();
  climb_timer += dt;
  PlayerCharacter* player = character.Get();
  if (!climbing || !player) return;
  Ladder* ladder = climb_ladder.Get();
  if (!ladder) {
    StopClimb();
    return;
  }

  const PlayerControls* controls = PlayerControls::Get(0);
  glm::vec2 input = controls ? controls->GetMove() : glm::vec2(0.0f);
  move_vect = glm::vec3(0.0f);
  glm::vec3 pos = player->GetPosition();
  if (glm::length(input) > kMoveThreshold) {
    pos.y += input.y * climb_speed * dt;
    auto_move = false;
    move_vect = engine::mathf::kUp * input.y * climb_speed;
  } else if (auto_move) {
    float d = auto_move_height - pos.y;
    if (std::fabs(d) > kMoveThreshold) {
      float step = std::min(std::fabs(d), climb_speed * dt);
      pos.y += d > 0.0f ? step : -step;
      move_vect = engine::mathf::kUp * (d > 0.0f ? climb_speed : -climb_speed);
    }
  }
  player->Teleport(pos);
  HoldAtLadder(ladder);

  if (controls && climb_timer > kClimbDelay &&
      (controls->IsPressAction() || controls->IsPressJump())) {
    StopClimb();
    return;
  }
  bool down = move_vect.y<-kMoveThreshold, up = move_vect.y> kMoveThreshold;
  engine::Bounds bounds = ladder->GetBounds();
  float height = player->GetPosition().y;
  if (down && (player->IsGrounded() || height < bounds.Min().y)) {
    StopClimb();
  } else if (up && height > bounds.Max().y) {
    StopClimbTop();
  }
}

bool PlayerCharacterClimb::IsMoving() const {
  return glm::length(move_vect) > kMoveThreshold;
}

void PlayerCharacterClimb::OnClick(glm::vec3 pos, Selectable*) {
  const PlayerCharacter* player = character.Get();
  if (!climbing || !player) return;
  float own = player->GetPosition().y;
  auto_move = true;
  auto_move_height = pos.y;
  if (pos.y > own) auto_move_height += 1.0f;
  if (auto_move_height < own) auto_move_height -= 1.0f;
}

void PlayerCharacterClimb::StopClimb() {
  PlayerCharacter* player = character.Get();
  if (!climbing) return;
  Ladder* ladder = climb_ladder.Get();
  climb_ladder.Reset();
  if (player) {
    player->EnableMovement();
    player->StopMove();
    if (ladder) player->FaceTorward(ladder->transform().Position());
  }
  auto_move = false;
  climbing = false;
  move_vect = glm::vec3(0.0f);
  climb_timer = 0.0f;
}

void PlayerCharacterClimb::StopClimbTop() {
  PlayerCharacter* player = character.Get();
  Ladder* ladder = climb_ladder.Get();
  if (!climbing || !player || !ladder) {
    StopClimb();
    return;
  }
  glm::vec3 dir = Flat(ladder->GetOffsetDir(player->GetPosition()));
  glm::vec3 offset = ladder->top_jump_offset;
  if (glm::length(dir) > 0.0001f)
    offset = engine::mathf::LookRotation(-glm::normalize(dir)) * offset;
  StopClimb();
  player->Teleport(player->GetPosition() + offset);
}

} // namespace Furrowkin
