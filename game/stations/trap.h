#pragma once
// A trap the player builds: a creature of its target group that walks into
// its trigger volume springs it and takes its damage. A sprung trap catches
// nothing until the set-trap action arms it again; a freshly armed one waits
// two seconds. A trap whose construction wears by use loses one use a catch.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace engine {
class Collider;
class GameObject;
} // namespace engine

namespace Furrowkin {

class Buildable;
class Character;
class Construction;
class GroupData;

class Trap : public engine::Component {
public:
  // ---- settings ----
  int damage = 50;
  const GroupData* target_group = nullptr; // what it catches; none: every creature
  engine::Handle<engine::GameObject> active_model;
  engine::Handle<engine::GameObject> triggered_model;

  FK_REFLECT(Trap)
  FK_FIELD(damage)
  FK_FIELD(target_group)
  FK_FIELD(active_model)
  FK_FIELD(triggered_model)
  FK_REFLECT_END

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

  // Springs on `triggerer`: nothing while placed as a ghost, when already
  // sprung or within two seconds of being armed.
  void Trigger(Character* triggerer);
  // Armed again (the set-trap action).
  void Activate();
  bool IsActive() const { return !triggered; }

  // ---- run-time state ----
  engine::Handle<Construction> construct;
  engine::Handle<Buildable> buildable;
  bool triggered = false;
  float trigger_timer = 0.0f; // seconds since armed

private:
  void ShowModels();
};

} // namespace Furrowkin
