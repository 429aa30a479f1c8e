#include "game/player/player_character_hoe.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/i18n/tr.h"
#include "game/core/inventory_data.h"
#include "game/core/player_character_data.h"
#include "game/core/player_notice.h"
#include "game/core/the_game.h"
#include "game/crops/plant.h"
#include "game/data/construction_data.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_anim.h"
#include "game/player/player_character_attribute.h"
#include "game/player/player_character_craft.h"
#include "game/player/player_controls.h"
#include "game/world/buildable.h"
#include "game/world/construction.h"

#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(PlayerCharacterHoe)

namespace {

constexpr float kHoeBusyTime = 0.8f;

} // namespace

void PlayerCharacterHoe::Awake() {
  character = engine::Handle<PlayerCharacter>(gameObject().GetComponent<PlayerCharacter>());
}

void PlayerCharacterHoe::Update() {
  PlayerCharacter* player = character.Get();
  if (!player) return;
  const TheGame* game = TheGame::Get();
  if (game && game->IsPaused()) return;

  // This repeats on every unpaused frame of the walk and has no effect until the distance to the
  // target has shrunk to hoe_range.
  if (player->IsAutoMove()) HoeGroundAuto(player->GetAutoMoveTarget());

  const PlayerControls* controls = PlayerControls::Get(0);
  if (controls && controls->IsPressAttack() && player->IsControlsEnabled())
    HoeGround(player->GetInteractCenter() + player->GetFacing());
}

bool PlayerCharacterHoe::CanHoe() const {
  const PlayerCharacter* player = character.Get();
  if (!player || player->IsBusy()) return false;
  const PlayerCharacterData* data = player->Data();
  // With hoe_energy at 1, a stored energy of 0.5 refuses and exactly 1 is enough.
  if (!data || data->GetAttributeValue(AttributeType::Energy) < static_cast<float>(hoe_energy))
    return false;
  std::shared_ptr<InventoryData> equipment = player->GetEquipData();
  const ItemData* hand = equipment ? equipment->GetEquippedItemData(EquipSlot::Hand) : nullptr;
  return hand && hoe_item && hand->HasGroup(hoe_item);
}

void PlayerCharacterHoe::HoeGroundAuto(glm::vec3 pos) {
  PlayerCharacter* player = character.Get();
  if (!player || player->IsBusy()) return;
  if (PlayerCharacterCraft* craft = gameObject().GetComponent<PlayerCharacterCraft>();
      craft && craft->ClickedBuild())
    return;
  if (glm::distance(player->GetPosition(), pos) > hoe_range) return;
  if (player->GetAutoSelectTarget() || player->GetAutoDropInventory()) return;

  std::shared_ptr<InventoryData> equipment = player->GetEquipData();
  if (!equipment || !equipment->HasEquippedItem(EquipSlot::Hand) || !CanHoe()) return;
  if (HoeGround(pos))
    equipment->AddItemDurability(static_cast<int>(EquipSlot::Hand), -1.0f);
  else
    player->StopMove(); // said why once; the walk there ends
}

bool PlayerCharacterHoe::HoeGround(glm::vec3 pos) {
  PlayerCharacter* player = character.Get();
  if (!player || !CanHoe() || !hoe_soil) return false;
  if (!BareTileAt(pos)) {
    std::string why = PlaceTile(pos, false);
    if (!why.empty()) {
      PlayerNotice::Post(why);
      return false;
    }
  }
  player->StopMove();
  if (auto* attributes = gameObject().GetComponent<PlayerCharacterAttribute>())
    attributes->AddAttribute(AttributeType::Energy, -static_cast<float>(hoe_energy));
  player->TriggerAnim(PlayerCharacterAnim::AnimName(player, &PlayerCharacterAnim::hoe_anim), pos,
                      0.0f);
  engine::Handle<PlayerCharacterHoe> self(this);
  player->TriggerBusy(kHoeBusyTime, [self, pos] {
    if (PlayerCharacterHoe* hoe = self.Get()) hoe->FinishHoe(pos);
  });
  return true;
}

// A bare tile at the spot goes back to grass; anywhere else a new tile is
// placed when the spot still allows it.
void PlayerCharacterHoe::FinishHoe(glm::vec3 pos) {
  if (Construction* tile = BareTileAt(pos)) {
    tile->Kill();
    return;
  }
  PlaceTile(pos, true);
}

Construction* PlayerCharacterHoe::BareTileAt(glm::vec3 pos) const {
  if (!hoe_soil) return nullptr;
  Construction* tile = nullptr;
  float nearest = hoe_build_radius;
  for (Construction* construct : Construction::GetAllOf(hoe_soil)) {
    float dist = glm::distance(construct->transform().Position(), pos);
    if (dist < nearest) {
      nearest = dist;
      tile = construct;
    }
  }
  return tile && !Plant::GetNearest(pos, hoe_build_radius) ? tile : nullptr;
}

std::string PlayerCharacterHoe::PlaceTile(glm::vec3 pos, bool build) {
  Construction* ghost = Construction::CreateBuildMode(hoe_soil, pos);
  Buildable* buildable = ghost ? ghost->GetBuildable() : nullptr;
  std::string why;
  if (!buildable) {
    why = engine::Tr("This ground cannot be tilled");
  } else {
    buildable->StartBuild(character.Get());
    buildable->SetBuildPosition(pos);
    if (Plant::GetNearest(pos, hoe_build_radius))
      why = engine::Tr("A crop grows here");
    else if (buildable->CheckIfOverlap())
      why = engine::Tr("Something is in the way of the hoe");
    else if (!buildable->CheckIfCanBuild())
      why = engine::Tr("This ground cannot be tilled");
  }
  if (why.empty() && build) {
    buildable->FinishBuild();
  } else if (ghost) {
    engine::GameObject::Destroy(&ghost->gameObject());
  }
  return why;
}

} // namespace Furrowkin
