#include "game/stations/trap.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "game/core/world_records.h"
#include "game/creatures/character.h"
#include "game/data/construction_data.h"
#include "game/world/buildable.h"
#include "game/world/construction.h"
#include "game/world/destructible.h"

namespace Furrowkin {

FK_COMPONENT(Trap)

namespace {
constexpr float kArmDelay = 2.0f; // seconds a freshly armed trap waits
}

void Trap::Start() {
  construct = engine::Handle<Construction>(gameObject().GetComponent<Construction>());
  buildable = engine::Handle<Buildable>(gameObject().GetComponent<Buildable>());
  ShowModels();
}

void Trap::Update() {
  trigger_timer += engine::Time::DeltaTime();
}

void Trap::OnTriggerEnter(engine::Collider* other) {
  if (triggered || !other) return;
  Character* creature = other->gameObject().GetComponentInParent<Character>();
  if (!creature) return;
  if (target_group && !creature->HasGroup(target_group)) return;
  Trigger(creature);
}

void Trap::Trigger(Character* triggerer) {
  if (const Buildable* build = buildable.Get(); build && build->IsBuilding()) return;
  if (triggered || trigger_timer <= kArmDelay || !triggerer) return;
  triggered = true;
  ShowModels();
  if (const Construction* construction = construct.Get()) {
    std::shared_ptr<BuiltConstructionData> record = construction->SaveData();
    if (record && construction->data &&
        construction->data->durability_type == DurabilityType::UsageCount)
      record->durability -= 1.0f;
  }
  if (Destructible* prey = triggerer->GetDestructible()) prey->TakeDamage(damage);
}

void Trap::Activate() {
  if (!triggered) return;
  triggered = false;
  trigger_timer = 0.0f;
  ShowModels();
}

void Trap::ShowModels() {
  if (engine::GameObject* model = active_model.Get()) model->SetActive(!triggered);
  if (engine::GameObject* model = triggered_model.Get()) model->SetActive(triggered);
}

} // namespace Furrowkin
