#include "game/player/player_character.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_COMPONENT(PlayerCharacter)

void PlayerCharacter::Awake() {
  players_list.Add(this);
  if (!player_first.Get() || player_id < player_first_id) {
    player_first = engine::Handle<PlayerCharacter>(this);
    player_first_id = player_id;
  }
}

void PlayerCharacter::OnDestroy() {
  players_list.Remove(this);
}

glm::vec3 PlayerCharacter::GetPosition() const {
  return transform().Position();
}

glm::vec3 PlayerCharacter::GetInteractCenter() const {
  return GetPosition() + transform().Forward() * interact_offset;
}

PlayerCharacter* PlayerCharacter::Get(int id) {
  for (PlayerCharacter* character : players_list.All())
    if (character->player_id == id) return character;
  return nullptr;
}

PlayerCharacter* PlayerCharacter::GetFirst() {
  return player_first.Get();
}

const std::vector<PlayerCharacter*>& PlayerCharacter::GetAll() {
  return players_list.All();
}

PlayerCharacter* PlayerCharacter::GetNearest(glm::vec3 pos, float range) {
  return players_list.GetNearest(pos, range);
}

} // namespace Furrowkin
