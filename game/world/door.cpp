/*
 * Turns a use event into a door state and shows it. Start finds the parts and subscribes OnUse to
 * the selectable. OnUse flips `opened` and switches the collider and animator at once, while
 * Update turns the hinge toward the matching angle over the following frames.
 */
#include "game/world/door.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_COMPONENT(Door)

void Door::Start() {
  select = engine::Handle<Selectable>(gameObject().GetComponent<Selectable>());
  animator =
      engine::Handle<engine::Animator>(gameObject().GetComponentInChildren<engine::Animator>());
  collide =
      engine::Handle<engine::Collider>(gameObject().GetComponentInChildren<engine::Collider>());
  if (Selectable* s = select.Get())
    s->onUse.AddListener(this, [this](PlayerCharacter* player) { OnUse(player); });
  // The swing is applied on top of this pose, so a hinge placed at an angle returns to it.
  if (engine::GameObject* h = hinge.Get()) closed_rotation_ = h->transform().LocalRotation();
}

void Door::Update() {
  engine::GameObject* h = hinge.Get();
  if (!h) return;
  float target = opened ? open_angle : 0.0f;
  if (angle_ == target) return;
  // Stops exactly on the target, which lets the comparison above end the swing: 90 degrees at 240
  // per second take 0.375 s.
  angle_ = engine::mathf::MoveTowards(angle_, target, swing_speed * engine::Time::DeltaTime());
  h->transform().SetLocalRotation(closed_rotation_ *
                                  engine::mathf::AngleAxis(angle_, engine::mathf::kUp));
}

void Door::OnUse(PlayerCharacter*) {
  opened = !opened;
  if (engine::Collider* collider = collide.Get()) collider->SetIsTrigger(opened);
  if (engine::Animator* anim = animator.Get()) anim->SetBool("Open", opened);
}

} // namespace Furrowkin
