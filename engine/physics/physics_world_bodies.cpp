// Rigidbodies in the physics world: a compound shape of their solid
// colliders, followers for the rest, and their settings in Bullet.
#include "engine/physics/physics_world_impl.h"

#include <algorithm>

namespace engine {

void PhysicsWorld::Impl::SetRelativePose(const BodyRecord& b, ColliderRecord& r) {
  glm::vec3 p;
  glm::quat q;
  ShapePose(*r.collider, p, q);
  glm::quat inv = glm::inverse(b.body->transform().Rotation());
  r.rel_position = inv * (p - b.body->transform().Position());
  r.rel_rotation = glm::normalize(inv * q);
}

void PhysicsWorld::Impl::AddPart(BodyRecord& b, ColliderRecord& r) {
  SetRelativePose(b, r);
  r.part_index = static_cast<int>(b.parts.size());
  b.parts.push_back(&r);
  b.compound->addChildShape(ToBt(r.rel_position, r.rel_rotation), r.shape.get());
  PartsChanged(b);
}

void PhysicsWorld::Impl::RemovePart(BodyRecord& b, ColliderRecord& r) {
  int index = r.part_index;
  // Bullet moves the last child into the freed slot; the list does the same.
  b.compound->removeChildShapeByIndex(index);
  b.parts[index] = b.parts.back();
  b.parts[index]->part_index = index;
  b.parts.pop_back();
  r.part_index = -1;
  PartsChanged(b);
}

void PhysicsWorld::Impl::PartsChanged(BodyRecord& b) {
  b.compound->recalculateLocalAabb();
  b.mass_dirty = true;
  // Contact points name compound children by index: drop them.
  if (b.rigid->getBroadphaseHandle()) {
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.rigid->getBroadphaseHandle(),
                                                              &dispatcher);
    world.updateSingleAabb(b.rigid.get());
  }
}

void PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
  if (Find(rb)) return;
  auto owned = std::make_unique<BodyRecord>();
  BodyRecord* b = owned.get();
  b->body = &rb;
  b->compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b->compound.get());
  b->rigid = std::make_unique<btRigidBody>(info);
  b->rigid->setUserPointer(static_cast<ObjectTag*>(b));
  b->rigid->setRestitution(0.0f);
  body_list.Add(b);
  bodies[&rb] = std::move(owned);
  const Transform& t = rb.transform();
  b->rigid->setWorldTransform(ToBt(t.Position(), t.Rotation()));
  b->rigid->setInterpolationWorldTransform(b->rigid->getWorldTransform());
  b->built_matrix = t.LocalToWorldMatrix();
  b->kinematic = rb.is_kinematic;
  b->mass = rb.mass;
  ApplyMode(*b);
  world.addRigidBody(b->rigid.get());
  ApplySettings(*b);

  // Take in the colliders that move with this body.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
    if (!c->IsActiveAndEnabled() || c->AttachedRigidbody() != &rb) continue;
    if (ColliderRecord* r = Find(*c)) {
      Unplace(*r);
      Place(*r, &rb);
    } else {
      Register(*c);
    }
  }
}

void PhysicsWorld::Impl::RemoveBody(const Rigidbody& rb) {
  BodyRecord* b = Find(rb);
  if (!b) return;
  std::vector<ColliderRecord*> attached = b->parts;
  attached.insert(attached.end(), b->followers.begin(), b->followers.end());
  for (ColliderRecord* r : attached) Unplace(*r);
  world.removeRigidBody(b->rigid.get());
  body_list.Remove(b);
  bodies.erase(&rb);
  // The colliders stay where they are: static, or with a body further up.
  for (ColliderRecord* r : attached) {
    Collider& c = *r->collider;
    if (c.IsActiveAndEnabled()) {
      Rigidbody* next = c.AttachedRigidbody();
      if (next && !Find(*next))
        AddBody(*next); // takes this collider in
      else
        Place(*r, next);
    } else {
      Unregister(c);
    }
  }
}

// Kinematic or dynamic, and the mass.
void PhysicsWorld::Impl::ApplyMode(BodyRecord& b) {
  btRigidBody& rigid = *b.rigid;
  int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.kinematic) {
    rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.setMassProps(0.0f, btVector3(0, 0, 0));
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rigid.setCollisionFlags(flags);
    float mass = std::max(b.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
    rigid.setMassProps(mass, inertia);
    rigid.updateInertiaTensor();
    rigid.forceActivationState(ACTIVE_TAG);
    rigid.activate(true);
    // Fast small bodies sweep a sphere instead of tunnelling through walls.
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    float thinnest = b.compound->getNumChildShapes() > 0 ? size[size.minAxis()] * 0.5f : 0.0f;
    rigid.setCcdMotionThreshold(thinnest * 0.5f);
    rigid.setCcdSweptSphereRadius(thinnest * 0.4f);
  }
  b.mass_dirty = false;
}

void PhysicsWorld::Impl::ApplySettings(BodyRecord& b) {
  const Rigidbody& rb = *b.body;
  btRigidBody& rigid = *b.rigid;
  if (rb.use_gravity != b.gravity || b.drag < 0.0f) {
    b.gravity = rb.use_gravity;
    int flags = rigid.getFlags();
    if (b.gravity) {
      rigid.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
      rigid.setGravity(world.getGravity());
    } else {
      rigid.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
      rigid.setGravity(btVector3(0, 0, 0));
    }
  }
  if (rb.drag != b.drag || rb.angular_drag != b.angular_drag) {
    b.drag = rb.drag;
    b.angular_drag = rb.angular_drag;
    rigid.setDamping(std::clamp(rb.drag, 0.0f, 1.0f), std::clamp(rb.angular_drag, 0.0f, 1.0f));
  }
  if (rb.friction != b.friction) {
    b.friction = rb.friction;
    rigid.setFriction(std::max(rb.friction, 0.0f));
  }
  glm::bvec3 frozen(rb.freeze_rotation_x, rb.freeze_rotation_y, rb.freeze_rotation_z);
  if (frozen != b.frozen) {
    b.frozen = frozen;
    rigid.setAngularFactor(
        btVector3(frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f));
  }
}

} // namespace engine
