// The physics world is cut in a few files along its parts, all working on
// PhysicsWorld::Impl (physics_world_impl.h): colliders and their shapes,
// bodies, keeping Bullet in step with the transforms, contacts, and queries.
// This one holds the world's life, its settings and the step.
#include "engine/physics/physics_world_impl.h"

#include "engine/core/component_cast.h"
#include "engine/core/log.h"

#include <algorithm>

namespace engine {
namespace {

PhysicsWorld* g_current = nullptr;

} // namespace

// ---- the world ----

PhysicsWorld::Impl::Impl() {
  matrix.fill(0xFFFFFFFFu);
  filter.impl = this;
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  world.setForceUpdateAllAabbs(false);
  // Bullet re-inserts 1% of the resting leaves every step to keep their
  // tree in shape; they come in scattered (see AddStaticObject) and do not
  // move, so one a step is plenty.
  broadphase.m_fupdates = 0;
  world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

PhysicsWorld::Impl::~Impl() {
  Clear();
}

void PhysicsWorld::Impl::TransformChanged(Transform& transform) {
  changed_objects.push_back(transform.gameObject().handle());
}

void PhysicsWorld::Impl::Clear() {
  for (BodyRecord* b : body_list.items)
    if (b) world.removeRigidBody(b->rigid.get());
  for (ColliderRecord* r : collider_list.items) {
    if (!r) continue;
    if (r->watched && r->handle.Get()) r->collider->transform().Unwatch();
    if (!r->object) continue;
    if (r->body)
      world.removeCollisionObject(r->object.get());
    else
      RemoveStaticObject(*r);
  }
  changed_objects.clear();
  pending_static.clear();
  for (const auto& r : collider_store)
    if (Collider* c = r->handle.Get(); c && c->physics_record_ == r.get())
      c->physics_record_ = nullptr;
  collider_list.Clear();
  body_list.Clear();
  collider_store.clear();
  bodies.clear();
  contacts.clear();
  Tell([](StaticColliderListener& l) { l.StaticCollidersCleared(); });
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  g_current = this;
  for (GameObject* o : World::Get().AllObjects()) {
    if (o->IsDestroying() || !o->ActiveInHierarchy()) continue;
    for (Component* c : o->Components()) {
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* body = ComponentCast<Rigidbody>(c))
        impl_->AddBody(*body);
      else if (auto* collider = ComponentCast<Collider>(c))
        impl_->Register(*collider);
    }
  }
}

PhysicsWorld::~PhysicsWorld() {
  if (g_current == this) g_current = nullptr;
  impl_->Clear();
  impl_->Tell([](StaticColliderListener& l) { l.PhysicsWorldDestroyed(); });
  impl_->listeners.clear();
}

PhysicsWorld* PhysicsWorld::Current() {
  return g_current;
}
void PhysicsWorld::MakeCurrent() {
  g_current = this;
}

glm::vec3 PhysicsWorld::Gravity() const {
  return ToGlm(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  impl_->world.setGravity(ToBt(gravity));
  for (BodyRecord* b : impl_->body_list.items)
    if (b && b->gravity) b->rigid->setGravity(ToBt(gravity));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    LogWarning("IgnoreLayerCollision: layers are 0 to 31");
    return;
  }
  uint32_t bit_a = 1u << a, bit_b = 1u << b;
  uint32_t old_a = impl_->matrix[a], old_b = impl_->matrix[b];
  if (ignore) {
    impl_->matrix[a] &= ~bit_b;
    impl_->matrix[b] &= ~bit_a;
  } else {
    impl_->matrix[a] |= bit_b;
    impl_->matrix[b] |= bit_a;
  }
  if (impl_->matrix[a] != old_a || impl_->matrix[b] != old_b) impl_->matrix_changed = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (impl_->matrix[a] & (1u << b)) == 0;
}
void PhysicsWorld::SyncTransforms() {
  impl_->Sync();
}

std::vector<Collider*> PhysicsWorld::Colliders() const {
  std::vector<Collider*> out;
  for (ColliderRecord* r : impl_->collider_list.items)
    if (r) out.push_back(r->collider);
  return out;
}

size_t PhysicsWorld::ColliderCount() const {
  return impl_->collider_store.size();
}
size_t PhysicsWorld::BodyCount() const {
  return impl_->bodies.size();
}

void PhysicsWorld::PhysicsStep(float fixed_delta) {
  impl_->Sync();
  if (fixed_delta > 0.0f) impl_->world.stepSimulation(fixed_delta, 0, fixed_delta);
  impl_->WriteBack();
  impl_->ReportContacts();
}

void PhysicsWorld::ObjectDestroyed(GameObject& object) {
  // Normally gone already through OnDisable; this catches components
  // registered early (taken in by their body) whose object went before
  // they were enabled.
  for (Component* c : object.Components()) {
    if (auto* body = ComponentCast<Rigidbody>(c))
      impl_->RemoveBody(*body);
    else if (auto* collider = ComponentCast<Collider>(c))
      impl_->Unregister(*collider);
  }
}

void PhysicsWorld::WorldReset() {
  impl_->Clear();
}

void PhysicsWorld::AddCollider(Collider& collider) {
  impl_->Register(collider);
}
void PhysicsWorld::RemoveCollider(Collider& collider) {
  impl_->Unregister(collider);
}

void PhysicsWorld::RefreshCollider(Collider& collider) {
  if (ColliderRecord* r = impl_->Find(collider)) impl_->Rebuild(*r);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  impl_->AddBody(body);
}
void PhysicsWorld::RemoveBody(Rigidbody& body) {
  impl_->RemoveBody(body);
}

void PhysicsWorld::AddListener(StaticColliderListener* listener) {
  if (std::find(impl_->listeners.begin(), impl_->listeners.end(), listener) ==
      impl_->listeners.end())
    impl_->listeners.push_back(listener);
}

void PhysicsWorld::RemoveListener(StaticColliderListener* listener) {
  std::erase(impl_->listeners, listener);
}

} // namespace engine
