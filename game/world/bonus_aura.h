#pragma once
// An aura around a world object (a beehive, a scarecrow): a player strictly
// nearer than `range` gets `effect` added to the bonus of its type and
// target group.

#include "engine/core/component.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"
#include "game/data/bonus_effect_data.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Furrowkin {

class BonusEffectData;
class GroupData;
enum class BonusType : int32_t;

class BonusAura : public engine::Component {
public:
  // ---- settings ----
  const BonusEffectData* effect = nullptr;
  float range = 5.0f;

  FK_REFLECT(BonusAura)
  FK_FIELD(effect)
  FK_FIELD(range)
  FK_REFLECT_END

  void Awake() override;
  void OnDestroy() override;

  // The summed value of the auras of this type and target reaching `pos`.
  static float GetTotalBonus(BonusType type, const GroupData* target, glm::vec3 pos);
  static const std::vector<BonusAura*>& GetAll() { return aura_list.All(); }

private:
  static inline engine::InstanceList<BonusAura> aura_list;
};

} // namespace Furrowkin
