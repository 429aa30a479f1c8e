#pragma once
// The pasture with a player who fights: the fighter template (combat,
// health, energy, inventory) placed and woken, and helpers to arm it.

#include "game/creatures/creature_fixture.h"

#include "game/core/inventory_data.h"
#include "game/core/player_character_data.h"
#include "game/data/data_enums.h"
#include "game/player/player_character.h"
#include "game/player/player_character_attribute.h"
#include "game/player/player_character_combat.h"
#include "game/world/destructible.h"

#include <string>

namespace fk_creatures {

class CombatTest : public CreatureTest {
protected:
  // A player from the fighter template at `pos`, woken and through its
  // first frame.
  static Furrowkin::PlayerCharacter* Fighter(glm::vec3 pos) {
    engine::GameObject* holder = engine::GameObject::Create("Fighter holder");
    holder->SetActive(false);
    auto* prefab = Asset<engine::Template>("templates/fighter");
    EXPECT_NE(prefab, nullptr);
    engine::GameObject* object =
        prefab->Instantiate(pos, glm::quat(1, 0, 0, 0), &holder->transform());
    auto* player = object->GetComponent<Furrowkin::PlayerCharacter>();
    player->player_id = 0;
    holder->SetActive(true);
    Frame(kStep);
    return player;
  }
  static Furrowkin::PlayerCharacterCombat* CombatOf(Furrowkin::PlayerCharacter* player) {
    return player->gameObject().GetComponent<Furrowkin::PlayerCharacterCombat>();
  }
  static Furrowkin::PlayerCharacterAttribute* AttributesOf(Furrowkin::PlayerCharacter* player) {
    return player->gameObject().GetComponent<Furrowkin::PlayerCharacterAttribute>();
  }
  static float Health(Furrowkin::PlayerCharacter* player) {
    return AttributesOf(player)->GetAttributeValue(Furrowkin::AttributeType::Health);
  }
  static void Equip(Furrowkin::PlayerCharacter* player, const std::string& item_id,
                    Furrowkin::EquipSlot slot = Furrowkin::EquipSlot::Hand) {
    player->GetEquipData()->EquipItem(slot, item_id, 20.0f, "");
  }
  static void Give(Furrowkin::PlayerCharacter* player, const std::string& item_id, int n) {
    player->GetInventoryData()->AddItem(item_id, n, 0.0f, "");
  }
  static Furrowkin::Destructible* Target(const std::string& templ, glm::vec3 pos) {
    engine::GameObject* object = Place(templ, pos);
    Frame(kStep);
    return object ? object->GetComponent<Furrowkin::Destructible>() : nullptr;
  }
};

} // namespace fk_creatures
