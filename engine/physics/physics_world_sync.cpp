// Keeping Bullet in step with the transforms: changed static colliders and
// every body before a step, the bodies back to their transforms after it.
#include "engine/physics/physics_world_impl.h"

#include "engine/core/component_cast.h"

namespace engine {

void PhysicsWorld::Impl::SyncStatic(ColliderRecord& r) {
  const Collider& c = *r.collider;
  if (c.is_trigger != r.built_trigger || c.Shape() != r.built.local) {
    Rebuild(r);
    return;
  }
  if (c.gameObject().layer() != r.built_layer) {
    r.built_layer = c.gameObject().layer();
    if (r.object) {
      if (InBroadphase(r)) world.refreshBroadphaseProxy(r.object.get());
      Tell([&](StaticColliderListener& l) { l.StaticColliderChanged(*r.collider); });
    }
  }
  const glm::mat4& m = c.transform().LocalToWorldMatrix();
  if (m == r.built_matrix) return;
  WorldShape w = c.ComputeWorldShape();
  if (!NearlyEqual(w.scale, r.built.scale)) {
    Rebuild(r);
    return;
  }
  r.built_matrix = m;
  if (!r.object) return;
  glm::vec3 p;
  glm::quat q;
  ShapePose(c, p, q);
  r.object->setWorldTransform(ToBt(p, q));
  if (InBroadphase(r)) world.updateSingleAabb(r.object.get());
  Tell([&](StaticColliderListener& l) { l.StaticColliderChanged(*r.collider); });
}

void PhysicsWorld::Impl::SyncBody(BodyRecord& b) {
  Rigidbody& rb = *b.body;
  btRigidBody& rigid = *b.rigid;

  // Parts and followers whose shape, flag or layer changed are rebuilt.
  bool layers_changed = false;
  std::vector<ColliderRecord*> attached = b.parts;
  attached.insert(attached.end(), b.followers.begin(), b.followers.end());
  for (ColliderRecord* r : attached) {
    const Collider& c = *r->collider;
    WorldShape w;
    bool changed = c.is_trigger != r->built_trigger || c.Shape() != r->built.local;
    if (!changed) {
      w = c.ComputeWorldShape();
      changed = !NearlyEqual(w.scale, r->built.scale);
    }
    if (changed) {
      Rebuild(*r);
      continue;
    }
    if (c.gameObject().layer() != r->built_layer) {
      r->built_layer = c.gameObject().layer();
      if (r->object)
        world.refreshBroadphaseProxy(r->object.get());
      else
        layers_changed = true;
    }
  }
  if (layers_changed) world.refreshBroadphaseProxy(&rigid);

  if (rb.is_kinematic != b.kinematic || rb.mass != b.mass || b.mass_dirty) {
    bool was_kinematic = b.kinematic;
    b.kinematic = rb.is_kinematic;
    b.mass = rb.mass;
    world.removeRigidBody(&rigid);
    ApplyMode(b);
    world.addRigidBody(&rigid);
    b.gravity = !rb.use_gravity; // addRigidBody reset it: apply again
    // A body let go by its transform starts at rest.
    if (was_kinematic && !b.kinematic) {
      rb.velocity_ = rb.angular_velocity_ = glm::vec3(0.0f);
      rigid.setLinearVelocity(btVector3(0, 0, 0));
      rigid.setAngularVelocity(btVector3(0, 0, 0));
    }
  }
  ApplySettings(b);

  // Parts moved relative to the body (animated children).
  bool parts_moved = false;
  for (ColliderRecord* r : b.parts) {
    glm::vec3 old_p = r->rel_position;
    glm::quat old_q = r->rel_rotation;
    SetRelativePose(b, *r);
    if (glm::any(glm::greaterThan(glm::abs(old_p - r->rel_position), glm::vec3(1e-4f))) ||
        !NearlyEqual(old_q, r->rel_rotation)) {
      b.compound->updateChildTransform(r->part_index, ToBt(r->rel_position, r->rel_rotation),
                                       false);
      parts_moved = true;
    }
  }
  if (parts_moved) b.compound->recalculateLocalAabb();
  for (ColliderRecord* r : b.followers) SetRelativePose(b, *r);

  // A transform moved by code is a teleport.
  const Transform& t = rb.transform();
  const glm::mat4& m = t.LocalToWorldMatrix();
  if (m != b.built_matrix) {
    b.built_matrix = m;
    btTransform pose = ToBt(t.Position(), t.Rotation());
    rigid.setWorldTransform(pose);
    // A kinematic body keeps its previous pose for interpolation, so that
    // Bullet works out the velocity it pushes others with.
    if (!b.kinematic) rigid.setInterpolationWorldTransform(pose);
    rigid.activate(true);
    world.updateSingleAabb(&rigid);
  }

  if (!b.kinematic) {
    if (rb.velocity_set_) {
      rigid.setLinearVelocity(ToBt(rb.velocity_));
      if (glm::dot(rb.velocity_, rb.velocity_) > 0.0f) rigid.activate(true);
    }
    if (rb.angular_velocity_set_) {
      rigid.setAngularVelocity(ToBt(rb.angular_velocity_));
      if (glm::dot(rb.angular_velocity_, rb.angular_velocity_) > 0.0f) rigid.activate(true);
    }
    if (rb.velocity_change_ != glm::vec3(0.0f)) {
      rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBt(rb.velocity_change_));
      rigid.activate(true);
    }
    if (rb.force_ != glm::vec3(0.0f)) {
      rigid.applyCentralForce(ToBt(rb.force_));
      rigid.activate(true);
    }
    if (rb.wake_requested_) rigid.activate(true);
  }
  rb.velocity_set_ = rb.angular_velocity_set_ = rb.wake_requested_ = false;
  rb.velocity_change_ = rb.force_ = glm::vec3(0.0f);
  MoveFollowers(b);
}

void PhysicsWorld::Impl::MoveFollowers(BodyRecord& b) {
  const btTransform& body_pose = b.rigid->getWorldTransform();
  for (ColliderRecord* r : b.followers) {
    r->object->setWorldTransform(body_pose * ToBt(r->rel_position, r->rel_rotation));
    world.updateSingleAabb(r->object.get());
  }
}

void PhysicsWorld::Impl::Sync() {
  FlushPendingStatic();
  if (matrix_changed) {
    matrix_changed = false;
    for (ColliderRecord* r : collider_list.items)
      if (r && r->object) world.refreshBroadphaseProxy(r->object.get());
    for (BodyRecord* b : body_list.items)
      if (b) world.refreshBroadphaseProxy(b->rigid.get());
  }
  // Static colliders: only those whose object told us of a change. A
  // rebuild re-registers and so queues its object again for the next sync.
  std::vector<Handle<GameObject>> changed;
  changed.swap(changed_objects);
  for (const Handle<GameObject>& h : changed) {
    GameObject* object = h.Get();
    if (!object) continue;
    object->transform().ClearNotified();
    const std::vector<Component*>& components = object->Components();
    for (size_t i = 0; i < components.size(); ++i) {
      auto* c = ComponentCast<Collider>(components[i]);
      if (!c) continue;
      if (ColliderRecord* r = Find(*c); r && !r->body) SyncStatic(*r);
    }
  }
  FlushPendingStatic(); // rebuilt ones
  for (BodyRecord* b : body_list.Live())
    if (Find(*b->body) == b) SyncBody(*b);
}

// After a step: bodies to their transforms.
void PhysicsWorld::Impl::WriteBack() {
  for (BodyRecord* b : body_list.items) {
    if (!b) continue;
    Rigidbody& rb = *b->body;
    btRigidBody& rigid = *b->rigid;
    rb.sleeping_ = !b->kinematic && !rigid.isActive();
    if (b->kinematic || rb.sleeping_) {
      if (!b->kinematic) rb.velocity_ = glm::vec3(0.0f);
      continue;
    }
    const btTransform& pose = rigid.getWorldTransform();
    Transform& t = rb.transform();
    t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    b->built_matrix = t.LocalToWorldMatrix();
    rb.velocity_ = ToGlm(rigid.getLinearVelocity());
    rb.angular_velocity_ = ToGlm(rigid.getAngularVelocity());
    MoveFollowers(*b);
  }
}

} // namespace engine
