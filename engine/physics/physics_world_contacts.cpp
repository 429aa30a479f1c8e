// Contacts after a step: gathered from Bullet's manifolds, compared with
// the last step's, and told to the components as enter and exit calls.
#include "engine/physics/physics_world_impl.h"

#include <algorithm>

namespace engine {

namespace {

glm::vec3 VelocityOf(const ColliderRecord* r) {
  if (!r->body || r->body->kinematic) return glm::vec3(0.0f);
  return ToGlm(r->body->rigid->getLinearVelocity());
}

bool Deliverable(const Handle<Collider>& h) {
  Collider* c = h.Get();
  return c && !c->IsDestroying();
}

// Calls `call` on every component of the collider's object and of its
// body's object (when that is another one).
template <typename Call> void DeliverTo(Collider* self, Rigidbody* body, Call&& call) {
  GameObject* objects[2] = {&self->gameObject(), body ? &body->gameObject() : nullptr};
  if (objects[1] == objects[0]) objects[1] = nullptr;
  for (GameObject* o : objects) {
    if (!o || o->IsDestroying() || !o->ActiveInHierarchy()) continue;
    std::vector<Handle<Component>> targets;
    for (Component* c : o->Components()) targets.push_back(c->handle());
    for (const Handle<Component>& h : targets)
      if (Component* c = h.Get(); c && !c->IsDestroying()) call(*c);
  }
}

} // namespace

std::vector<PhysicsWorld::Impl::Contact> PhysicsWorld::Impl::GatherContacts() {
  std::vector<Contact> found;
  int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    ObjectTag* t0 = TagOf(m->getBody0());
    ObjectTag* t1 = TagOf(m->getBody1());
    if (!t0 || !t1) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kContactOffset) continue;
      ColliderRecord* a = ResolvePart(t0, pt.m_index0);
      ColliderRecord* b = ResolvePart(t1, pt.m_index1);
      if (!a || !b || a == b) continue;
      bool trigger = a->collider->is_trigger || b->collider->is_trigger;
      // Triggers need a body on one side; solid contacts a moving body.
      bool a_dynamic = a->body && !a->body->kinematic, b_dynamic = b->body && !b->body->kinematic;
      if (trigger ? (!a->body && !b->body) : (!a_dynamic && !b_dynamic)) continue;
      // Normal from the second collider toward the first.
      glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);
      if (a->sequence > b->sequence) {
        std::swap(a, b);
        normal = -normal;
      }
      Contact c;
      c.first_sequence = a->sequence;
      c.second_sequence = b->sequence;
      c.trigger = trigger;
      c.first = a->handle;
      c.second = b->handle;
      c.first_ptr = a->collider;
      c.second_ptr = b->collider;
      c.relative_velocity = VelocityOf(b) - VelocityOf(a);
      glm::vec3 point = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
      c.points.push_back(ContactPoint{point, normal, pt.getDistance()});
      found.push_back(std::move(c));
    }
  }
  std::stable_sort(found.begin(), found.end());
  // One entry per pair, with all of its points.
  std::vector<Contact> merged;
  for (Contact& c : found) {
    if (!merged.empty() && merged.back().SameKey(c)) {
      merged.back().points.push_back(c.points.front());
    } else {
      merged.push_back(std::move(c));
    }
  }
  return merged;
}

void PhysicsWorld::Impl::DeliverSide(const Contact& contact, bool entered, bool first_side) {
  Handle<Collider> self_h = first_side ? contact.first : contact.second;
  Handle<Collider> other_h = first_side ? contact.second : contact.first;
  Collider* self = self_h.Get();
  Collider* other = other_h.Get();
  if (!self || !other) return;
  Rigidbody* self_body = self->AttachedRigidbody();
  if (contact.trigger) {
    DeliverTo(self, self_body, [&](Component& c) {
      if (entered)
        c.OnTriggerEnter(other);
      else
        c.OnTriggerExit(other);
    });
    return;
  }
  Collision collision;
  collision.collider = other;
  collision.game_object = &other->gameObject();
  collision.rigidbody = other->AttachedRigidbody();
  collision.this_collider = self;
  float sign = first_side ? 1.0f : -1.0f;
  collision.relative_velocity = contact.relative_velocity * sign;
  if (entered) {
    for (ContactPoint p : contact.points) {
      p.normal *= sign;
      collision.contacts.push_back(p);
    }
  }
  DeliverTo(self, self_body, [&](Component& c) {
    if (entered)
      c.OnCollisionEnter(collision);
    else
      c.OnCollisionExit(collision);
  });
}

void PhysicsWorld::Impl::ReportContacts() {
  std::vector<Contact> now = GatherContacts();
  std::vector<std::pair<Contact, bool>> events; // (contact, entered)
  size_t i = 0, j = 0;
  while (i < contacts.size() || j < now.size()) {
    if (j == now.size() || (i < contacts.size() && contacts[i] < now[j])) {
      events.push_back({contacts[i++], false});
    } else if (i == contacts.size() || now[j] < contacts[i]) {
      events.push_back({now[j++], true});
    } else {
      ++i;
      ++j;
    }
  }
  contacts = std::move(now);
  // A collider that was destroyed has nothing to tell and nothing to be
  // told with; one merely disabled still hears that the contact ended.
  for (const auto& [contact, entered] : events) {
    if (!Deliverable(contact.first) || !Deliverable(contact.second)) continue;
    DeliverSide(contact, entered, true);
    if (!Deliverable(contact.first) || !Deliverable(contact.second)) continue;
    DeliverSide(contact, entered, false);
  }
}

} // namespace engine
