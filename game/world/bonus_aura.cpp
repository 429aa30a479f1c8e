#include "game/world/bonus_aura.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/data/bonus_effect_data.h"

#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(BonusAura)

void BonusAura::Awake() {
  aura_list.Add(this);
}

void BonusAura::OnDestroy() {
  aura_list.Remove(this);
}

float BonusAura::GetTotalBonus(BonusType type, const GroupData* target, glm::vec3 pos) {
  float total = 0.0f;
  for (BonusAura* aura : aura_list.All()) {
    const BonusEffectData* effect = aura->effect;
    if (!effect || effect->type != type || effect->target != target) continue;
    if (!aura->gameObject().ActiveInHierarchy()) continue;
    if (glm::distance(aura->transform().Position(), pos) < aura->range) total += effect->value;
  }
  return total;
}

} // namespace Furrowkin
