// Queries: rays and overlaps through the broadphase, with the layer mask
// applied per collider and triggers never seen.
#include "engine/physics/physics_world_impl.h"

#include <algorithm>

namespace engine {
namespace {

// Whether a query on `mask` may see anything of this object: never a
// trigger, and only through the object's own layer, whatever the object's
// own collision settings (both-ways filtering does not apply to queries).
bool QueryMaySee(const btCollisionObject* object, int mask) {
  ObjectTag* tag = TagOf(object);
  if (!tag) return false;
  if (tag->kind == ObjectTag::Kind::Collider) {
    auto* r = static_cast<ColliderRecord*>(tag);
    return !r->collider->is_trigger && Physics::IsLayerInMask(LayerOf(r), mask);
  }
  for (ColliderRecord* part : static_cast<BodyRecord*>(tag)->parts)
    if (Physics::IsLayerInMask(LayerOf(part), mask)) return true;
  return false;
}

ColliderRecord* QueryAccept(const btCollisionObject* object, int index, int mask) {
  ColliderRecord* r = ResolvePart(TagOf(object), index);
  if (!r || r->collider->is_trigger || !Physics::IsLayerInMask(LayerOf(r), mask)) return nullptr;
  return r;
}

RaycastHit MakeHit(const ColliderRecord* r, glm::vec3 origin, glm::vec3 direction, float distance,
                   glm::vec3 normal, int triangle) {
  RaycastHit hit;
  hit.point = origin + direction * distance;
  float len = glm::length(normal);
  hit.normal = len > 0.0f ? normal / len : glm::vec3(0.0f, 1.0f, 0.0f);
  hit.distance = distance;
  hit.collider = r->collider;
  hit.game_object = &r->collider->gameObject();
  hit.rigidbody = r->body ? r->body->body : nullptr;
  hit.layer = LayerOf(r);
  hit.triangle_index = r->built.local.kind == ColliderShape::Kind::Mesh ? triangle : -1;
  return hit;
}

struct ClosestRay : btCollisionWorld::RayResultCallback {
  int mask = 0;
  ColliderRecord* record = nullptr;
  btVector3 normal;
  int triangle = -1;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return QueryMaySee(static_cast<btCollisionObject*>(proxy->m_clientObject), mask);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* accepted = QueryAccept(r.m_collisionObject, index, mask);
    if (!accepted || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    record = accepted;
    triangle = index;
    normal = normal_in_world
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

struct AllRays : btCollisionWorld::RayResultCallback {
  struct Found {
    ColliderRecord* record;
    float fraction;
    btVector3 normal;
    int triangle;
  };
  int mask = 0;
  std::vector<Found> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return QueryMaySee(static_cast<btCollisionObject*>(proxy->m_clientObject), mask);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* accepted = QueryAccept(r.m_collisionObject, index, mask);
    if (!accepted) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    btVector3 n = normal_in_world
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    found.push_back(Found{accepted, r.m_hitFraction, n, index});
    return m_closestHitFraction;
  }
};

struct Overlap : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  int mask = 0;
  std::vector<ColliderRecord*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    return object != self && QueryMaySee(object, mask);
  }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int index_a,
                           const btCollisionObjectWrapper* b, int, int index_b) override {
    bool self_is_a = a->getCollisionObject() == self;
    const btCollisionObject* other = self_is_a ? b->getCollisionObject() : a->getCollisionObject();
    ColliderRecord* r = QueryAccept(other, self_is_a ? index_b : index_a, mask);
    if (r && std::find(found.begin(), found.end(), r) == found.end()) found.push_back(r);
    return 0;
  }
};

void CollectSorted(std::vector<ColliderRecord*>& found, std::vector<Collider*>& out) {
  std::sort(found.begin(), found.end(), [](const ColliderRecord* a, const ColliderRecord* b) {
    return a->sequence < b->sequence;
  });
  out.clear();
  for (ColliderRecord* r : found) out.push_back(r->collider);
}

} // namespace

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                           int layer_mask, RaycastHit& hit) const {
  float len = glm::length(direction);
  if (!(len > 0.0f) || !(max_distance > 0.0f)) return false;
  glm::vec3 dir = direction / len;
  float distance = std::min(max_distance, kMaxRayLength);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
  ClosestRay cb;
  cb.mask = layer_mask;
  cb.m_flags = kRayFlags;
  impl_->FlushPendingStatic();
  impl_->world.rayTest(from, to, cb);
  if (!cb.record) return false;
  hit = MakeHit(cb.record, origin, dir, cb.m_closestHitFraction * distance, ToGlm(cb.normal),
                cb.triangle);
  return true;
}

void PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float max_distance,
                              int layer_mask, std::vector<RaycastHit>& hits) const {
  hits.clear();
  float len = glm::length(direction);
  if (!(len > 0.0f) || !(max_distance > 0.0f)) return;
  glm::vec3 dir = direction / len;
  float distance = std::min(max_distance, kMaxRayLength);
  AllRays cb;
  cb.mask = layer_mask;
  cb.m_flags = kRayFlags;
  impl_->FlushPendingStatic();
  impl_->world.rayTest(ToBt(origin), ToBt(origin + dir * distance), cb);
  std::stable_sort(
      cb.found.begin(), cb.found.end(),
      [](const AllRays::Found& a, const AllRays::Found& b) { return a.fraction < b.fraction; });
  // One hit per collider (a mesh can be crossed twice): the nearest.
  std::vector<const ColliderRecord*> seen;
  for (const AllRays::Found& f : cb.found) {
    if (std::find(seen.begin(), seen.end(), f.record) != seen.end()) continue;
    seen.push_back(f.record);
    hits.push_back(
        MakeHit(f.record, origin, dir, f.fraction * distance, ToGlm(f.normal), f.triangle));
  }
}

void PhysicsWorld::Impl::OverlapProbe(btCollisionShape& shape, const btTransform& pose,
                                      int layer_mask, std::vector<Collider*>& colliders) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  Overlap cb;
  cb.self = &probe;
  cb.mask = layer_mask;
  FlushPendingStatic();
  world.contactTest(&probe, cb);
  CollectSorted(cb.found, colliders);
}

void PhysicsWorld::OverlapBox(glm::vec3 center, glm::vec3 half_extents, glm::quat rotation,
                              int layer_mask, std::vector<Collider*>& colliders) const {
  btBoxShape shape(ToBt(glm::max(glm::abs(half_extents), glm::vec3(kMinDimension))));
  impl_->OverlapProbe(shape, ToBt(center, rotation), layer_mask, colliders);
}

void PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, int layer_mask,
                                 std::vector<Collider*>& colliders) const {
  btSphereShape shape(std::max(std::abs(radius), kMinDimension));
  impl_->OverlapProbe(shape, ToBt(center, glm::quat(1, 0, 0, 0)), layer_mask, colliders);
}

bool PhysicsWorld::RawRaycast(glm::vec3 from, glm::vec3 to) const {
  btCollisionWorld::ClosestRayResultCallback cb(ToBt(from), ToBt(to));
  cb.m_flags = kRayFlags;
  impl_->FlushPendingStatic();
  impl_->world.rayTest(ToBt(from), ToBt(to), cb);
  return cb.hasHit();
}

} // namespace engine
