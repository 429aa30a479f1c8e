#include "game/player/item_anim_fx.h"

#include "game/player/player_character.h"
#include "game/world/equip_item.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_COMPONENT(ItemAnimFX)

void ItemAnimFX::Start() {
  item = gameObject().GetComponentInParent<EquipItem>();
  if (engine::GameObject* effect = fx.Get()) effect->SetActive(false);
  Listen();
}

// The item may be equipped after it starts, or change hands.
void ItemAnimFX::Update() {
  EquipItem* equip = item.Get();
  PlayerCharacter* holder = equip ? equip->GetCharacter() : nullptr;
  if (holder != holder_.Get()) Listen();
}

void ItemAnimFX::Listen() {
  if (PlayerCharacter* old = holder_.Get()) old->onTriggerAnim.RemoveListener(listener_);
  holder_.Reset();
  listener_ = 0;
  EquipItem* equip = item.Get();
  PlayerCharacter* holder = equip ? equip->GetCharacter() : nullptr;
  if (!holder) return;
  holder_ = holder;
  listener_ = holder->onTriggerAnim.AddListener(
      this, [this](const std::string& name, float duration) { OnTriggerAnim(name, duration); });
}

void ItemAnimFX::OnDestroy() {
  if (PlayerCharacter* holder = holder_.Get()) holder->onTriggerAnim.RemoveListener(listener_);
}

void ItemAnimFX::OnTriggerAnim(const std::string& name, float duration) {
  if (anim.empty() || name != anim) return;
  engine::GameObject* effect = fx.Get();
  if (!effect) return;
  effect->SetActive(true);
  if (routine_) StopRoutine(routine_);
  routine_ = StartRoutine(ShowFor(engine::Handle<ItemAnimFX>(this), duration));
}

engine::Routine ItemAnimFX::ShowFor(engine::Handle<ItemAnimFX> self, float duration) {
  co_await engine::WaitGame(duration);
  if (ItemAnimFX* me = self.Get())
    if (engine::GameObject* effect = me->fx.Get()) effect->SetActive(false);
}

} // namespace Furrowkin
