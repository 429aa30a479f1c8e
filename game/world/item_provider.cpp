#include "game/world/item_provider.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/core/player_data.h"
#include "game/core/the_audio.h"
#include "game/core/the_game.h"
#include "game/core/unique_id.h"
#include "game/world/selectable.h"

#include <algorithm>

namespace Furrowkin {

FK_COMPONENT(ItemProvider)

void ItemProvider::Awake() {
  unique_id = engine::Handle<UniqueID>(gameObject().GetComponent<UniqueID>());
}

void ItemProvider::Start() {
  // A saved count replaces the configured one, so a provider emptied earlier does not start full
  // again.
  if (const PlayerData* record = PlayerData::Get(); record && record->HasCustomInt(GetAmountUID()))
    nb_item = record->GetCustomInt(GetAmountUID());
  if (auto_take)
    if (Selectable* select = gameObject().GetComponent<Selectable>())
      select->onUse.AddListener(this, [this](PlayerCharacter* player) { OnUse(player); });
}

void ItemProvider::Update() {
  TheGame* game = TheGame::Get();
  if (game && game->IsPaused()) return;
  // Progress runs on game time; without a game controller the speed is 0 and nothing refills.
  item_progress += (game ? game->game_speed_per_sec : 0.0f) * engine::Time::DeltaTime();
  if (item_progress > item_spawn_time) {
    // At most one item is added per frame, and progress beyond the spawn time is dropped. A full
    // provider keeps its count at `item_max` and starts the wait over.
    nb_item = std::min(nb_item + 1, item_max);
    item_progress = 0.0f;
    Store();
  }
  for (size_t i = 0; i < item_models.size(); ++i)
    if (engine::GameObject* model = item_models[i].Get())
      if (model->ActiveSelf() != (static_cast<int>(i) < nb_item))
        model->SetActive(static_cast<int>(i) < nb_item);
}

void ItemProvider::OnUse(PlayerCharacter* player) {
  if (!player || !HasItem()) return;
  onAnyUse.Invoke(this, player);
}

void ItemProvider::RemoveItem() {
  nb_item = std::max(nb_item - 1, 0);
  Store();
}

void ItemProvider::GainItem(PlayerCharacter* player, int quantity) {
  if (!player || items.empty()) return;
  const ItemData* item = items[static_cast<size_t>(engine::Random::Range(0, int(items.size())))];
  onAnyGive.Invoke(player, item, quantity, transform().Position());
}

void ItemProvider::PlayTakeSound() {
  if (!take_sound.empty()) TheAudio::SFX("item", take_sound, 0.8f);
}

std::string ItemProvider::GetAmountUID() const {
  const UniqueID* id = unique_id.Get();
  return id && id->HasUID() ? id->unique_id + "_amount" : std::string();
}

void ItemProvider::Store() {
  if (PlayerData* record = PlayerData::Get()) record->SetCustomInt(GetAmountUID(), nb_item);
}

} // namespace Furrowkin
