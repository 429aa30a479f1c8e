#pragma once
// Shows an effect while the character holding this equipped item plays a
// given animation (a swing trail on "Attack", sparks on "Mine"): `fx` is
// hidden at first, shown when the holder triggers `anim` and hidden again
// after that animation's duration of game time.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

namespace Furrowkin {

class EquipItem;
class PlayerCharacter;

class ItemAnimFX : public engine::Component {
public:
  std::string anim;
  engine::Handle<engine::GameObject> fx;

  FK_REFLECT(ItemAnimFX)
  FK_FIELD(anim)
  FK_FIELD(fx)
  FK_REFLECT_END

  engine::Handle<EquipItem> item;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnTriggerAnim(const std::string& name, float duration);

private:
  void Listen();
  static engine::Routine ShowFor(engine::Handle<ItemAnimFX> self, float duration);
  engine::Handle<PlayerCharacter> holder_;
  uint64_t routine_ = 0;
  uint64_t listener_ = 0;
};

} // namespace Furrowkin
