#include "game/player/player_character_data.h"

#include "game/core/player_data.h"

namespace Furrowkin {

namespace {
// Removes the keys whose value is none (a damaged or hand-edited file can
// hold them; gameplay code expects every entry to be there).
template <typename Map> void DropEmpty(Map& map) {
  std::vector<std::decay_t<decltype(map.begin()->key)>> empty;
  for (const auto& e : map)
    if (!e.value) empty.push_back(e.key);
  for (const auto& key : empty) map.Remove(key);
}
} // namespace

PlayerCharacterData* PlayerCharacterData::Get(int player_id) {
  PlayerData* record = PlayerData::Get();
  return record ? record->GetPlayerCharacter(player_id) : nullptr;
}

void PlayerCharacterData::FixData() {
  DropEmpty(levels);
  DropEmpty(timed_bonus_effects);
  DropEmpty(pets);
}

// Returns a copy of the keys, so a caller can add or remove pets while going through the list.
std::vector<std::string> PlayerCharacterData::PetUIDs() const {
  std::vector<std::string> uids;
  uids.reserve(static_cast<size_t>(pets.Count()));
  for (const auto& e : pets) uids.push_back(e.key);
  return uids;
}

} // namespace Furrowkin
