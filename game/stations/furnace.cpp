#include "game/stations/furnace.h"

#include "engine/content/template.h"
#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/core/player_data.h"
#include "game/core/the_audio.h"
#include "game/core/the_game.h"
#include "game/core/unique_id.h"
#include "game/data/item_data.h"
#include "game/world/item.h"
#include "game/world/selectable.h"

#include <algorithm>

namespace Furrowkin {

FK_COMPONENT(Furnace)

namespace {
constexpr float kProgressMinDuration = 0.1f; // shorter batches show no ring
constexpr const char* kChannel = "furnace";
constexpr float kVolume = 0.8f;
} // namespace

void Furnace::Awake() {
  furnace_list.Add(this);
  select = engine::Handle<Selectable>(gameObject().GetComponent<Selectable>());
  unique_id = engine::Handle<UniqueID>(gameObject().GetComponent<UniqueID>());
  animator =
      engine::Handle<engine::Animator>(gameObject().GetComponentInChildren<engine::Animator>());
}

void Furnace::OnDestroy() {
  furnace_list.Remove(this);
}

void Furnace::Start() {
  ShowActive(false);
  PlayerData* record = PlayerData::Get();
  if (!record || !HasUID()) return;
  const ItemData* item = ItemData::Get(record->GetCustomString(GetItemUID()));
  if (!item) return;
  current_item = item;
  timer = record->GetCustomFloat(GetTimerUID());
  duration = record->GetCustomFloat(GetDurationUID());
  current_quantity = record->GetCustomInt(GetQuantityUID());
  // The fire kept working while the player was away.
  if (record->HasCustomFloat(GetTimeUID()))
    timer += std::max(record->GetTotalTime() - record->GetCustomFloat(GetTimeUID()), 0.0f);
  StoreBatch();
  if (duration > kProgressMinDuration) CreateProgress();
}

int Furnace::PutItem(const ItemData* item, const ItemData* create, float batch_duration,
                     int quantity) {
  if (current_item && current_item != create) return 0;
  if (quantity <= 0 || current_quantity >= quantity_max) return 0;
  prev_item = item;
  current_item = create;
  duration = batch_duration;
  int added = std::min(quantity_max - current_quantity, quantity);
  current_quantity += added;
  timer = 0.0f;
  StoreBatch();
  if (duration > kProgressMinDuration) CreateProgress();
  if (!put_audio.empty() && select.Get() && select->IsNearCamera(kSoundRange))
    TheAudio::SFX(kChannel, put_audio, kVolume);
  return added;
}

void Furnace::Update() {
  TheGame* game = TheGame::Get();
  if (!game || game->IsPaused()) return;
  const bool producing = HasItem();
  if (producing) {
    timer += game->GetGameTimeSpeedPerSec() * engine::Time::DeltaTime();
    if (PlayerData* record = PlayerData::Get(); record && HasUID()) {
      record->SetCustomFloat(GetTimerUID(), timer);
      record->SetCustomFloat(GetTimeUID(), record->GetTotalTime());
    }
    if (timer > duration) {
      FinishItem();
      return;
    }
  }
  ShowActive(producing);
}

void Furnace::FinishItem() {
  if (current_item) {
    engine::GameObject* point = spawn_point.Get();
    glm::vec3 pos = point ? point->transform().Position() : transform().Position();
    Item::Create(current_item, pos, current_quantity);
  }
  prev_item = nullptr;
  current_item = nullptr;
  current_quantity = 0;
  timer = 0.0f;
  if (PlayerData* record = PlayerData::Get(); record && HasUID()) {
    record->RemoveCustomString(GetItemUID());
    record->RemoveCustomFloat(GetTimerUID());
    record->RemoveCustomFloat(GetDurationUID());
    record->RemoveCustomInt(GetQuantityUID());
    record->RemoveCustomFloat(GetTimeUID());
  }
  ShowActive(false);
  RemoveProgress();
  if (!finish_audio.empty() && select.Get() && select->IsNearCamera(kSoundRange))
    TheAudio::SFX(kChannel, finish_audio, kVolume);
}

float Furnace::GetProgress() const {
  return duration > 0.0f ? std::clamp(timer / duration, 0.0f, 1.0f) : 0.0f;
}

void Furnace::StoreBatch() {
  PlayerData* record = PlayerData::Get();
  if (!record || !HasUID() || !current_item) return;
  record->SetCustomString(GetItemUID(), current_item->id);
  record->SetCustomFloat(GetTimerUID(), timer);
  record->SetCustomFloat(GetDurationUID(), duration);
  record->SetCustomInt(GetQuantityUID(), current_quantity);
  record->SetCustomFloat(GetTimeUID(), record->GetTotalTime());
}

void Furnace::ShowActive(bool active) {
  if (engine::GameObject* fx = active_fx.Get(); fx && fx->ActiveSelf() != active)
    fx->SetActive(active);
  if (engine::Animator* anim = animator.Get()) anim->SetBool("Active", active);
}

void Furnace::CreateProgress() {
  if (!progress_prefab || progress.Get()) return;
  if (engine::GameObject* ring = progress_prefab->Instantiate(&transform()))
    progress = ring->handle();
}

void Furnace::RemoveProgress() {
  if (engine::GameObject* ring = progress.Get()) engine::GameObject::Destroy(ring);
  progress.Reset();
}

std::string Furnace::GetUID() const {
  const UniqueID* uid = unique_id.Get();
  return uid ? uid->unique_id : std::string();
}

std::string Furnace::SubUID(const char* suffix) const {
  const std::string uid = GetUID();
  return uid.empty() ? uid : uid + suffix;
}

Furnace* Furnace::GetNearestInRange(glm::vec3 pos, float range) {
  return furnace_list.GetNearest(pos, range);
}

} // namespace Furrowkin
