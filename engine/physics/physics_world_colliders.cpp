// Colliders in the physics world: their shapes, their records, and the
// static ones waiting to enter the broadphase.
#include "engine/physics/physics_world_impl.h"

#include <algorithm>

namespace engine {

namespace {

uint64_t Scatter(uint64_t x) { // splitmix64's finaliser
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

} // namespace

// ---- static colliders in the broadphase ----

// Static colliders live in the broadphase only, outside Bullet's object
// list: Bullet walks that list several times a step (bounds, islands,
// kinematic states), which thousands of resting colliders would make the
// bulk of every step. Rays, overlaps and contacts all go through the
// broadphase, so they see them as before.
//
// They enter it at the next step or query, in a scattered order: the
// broadphase tree is built by inserting one leaf after another, and leaves
// that come in rows (a scene start creates its crops field by field) make
// it a few hundred levels deep, slowing every insert and query after.
void PhysicsWorld::Impl::AddStaticObject(ColliderRecord& r) {
  PendingStatic p;
  p.record = &r;
  p.key = Scatter(r.sequence);
  p.shape_type = r.object->getCollisionShape()->getShapeType();
  r.object->getCollisionShape()->getAabb(r.object->getWorldTransform(), p.lo, p.hi);
  r.pending_index = pending_static.size();
  pending_static.push_back(p);
}

void PhysicsWorld::Impl::RemoveStaticObject(ColliderRecord& r) {
  if (r.pending_index != kNotPending) {
    pending_static[r.pending_index].record = nullptr;
    r.pending_index = kNotPending;
    return;
  }
  btBroadphaseProxy* proxy = r.object->getBroadphaseHandle();
  if (!proxy) return;
  broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
  broadphase.destroyProxy(proxy, &dispatcher);
  r.object->setBroadphaseHandle(nullptr);
}

void PhysicsWorld::Impl::FlushPendingStatic() {
  if (pending_static.empty()) return;
  std::vector<PendingStatic> order;
  order.swap(pending_static);
  std::erase_if(order, [](const PendingStatic& p) { return !p.record; });
  std::sort(order.begin(), order.end(),
            [](const PendingStatic& a, const PendingStatic& b) { return a.key < b.key; });
  // Each new leaf would be tested against the whole tree for pairs; static
  // colliders only pair with bodies, which are few, so the bodies look for
  // their new neighbours instead.
  broadphase.m_deferedcollide = true;
  for (const PendingStatic& p : order) {
    p.record->pending_index = kNotPending;
    btCollisionObject* object = p.record->object.get();
    object->setBroadphaseHandle(broadphase.createProxy(p.lo, p.hi, p.shape_type, object,
                                                       btBroadphaseProxy::DefaultFilter,
                                                       btBroadphaseProxy::AllFilter, &dispatcher));
  }
  broadphase.m_deferedcollide = false;
  for (BodyRecord* b : body_list.items) {
    if (!b) continue;
    PairWithNeighbours(b->rigid.get());
    for (ColliderRecord* f : b->followers) PairWithNeighbours(f->object.get());
  }
}

// Adds the pairs of a moving object with everything its bounds overlap
// (pairs it has already are kept; the layer filter still decides).
void PhysicsWorld::Impl::PairWithNeighbours(btCollisionObject* object) {
  btBroadphaseProxy* self = object ? object->getBroadphaseHandle() : nullptr;
  if (!self) return;
  struct Pairer : btBroadphaseAabbCallback {
    btBroadphaseProxy* self;
    btOverlappingPairCache* pairs;
    bool process(const btBroadphaseProxy* proxy) override {
      if (proxy != self) pairs->addOverlappingPair(self, const_cast<btBroadphaseProxy*>(proxy));
      return true;
    }
  } pairer;
  pairer.self = self;
  pairer.pairs = broadphase.getOverlappingPairCache();
  broadphase.aabbTest(self->m_aabbMin, self->m_aabbMax, pairer);
}

// ---- shapes ----

std::shared_ptr<MeshShape>
PhysicsWorld::Impl::MeshShapeFor(const std::shared_ptr<const CollisionMesh>& mesh) {
  auto it = mesh_cache.find(mesh.get());
  if (it != mesh_cache.end())
    if (auto shared = it->second.lock()) return shared;
  auto made = std::make_shared<MeshShape>();
  made->mesh = mesh;
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh->TriangleCount());
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(uint32_t);
  part.m_numVertices = static_cast<int>(mesh->vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
  part.m_vertexStride = sizeof(glm::vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  made->triangles = std::make_unique<btTriangleIndexVertexArray>();
  made->triangles->addIndexedMesh(part, PHY_INTEGER);
  made->shape = std::make_unique<btBvhTriangleMeshShape>(made->triangles.get(), true);
  if (mesh_cache.size() > 64) std::erase_if(mesh_cache, [](auto& e) { return e.second.expired(); });
  mesh_cache[mesh.get()] = made;
  return made;
}

// (Re)creates the Bullet shape from the collider's current settings.
void PhysicsWorld::Impl::BuildShape(ColliderRecord& r) {
  const Collider& c = *r.collider;
  WorldShape w = c.ComputeWorldShape();
  r.built.local = c.Shape();
  r.built.half_extents = w.half_extents;
  r.built.radius = w.radius;
  r.built.half_segment = w.half_segment;
  r.built.scale = w.scale;
  r.built_trigger = c.is_trigger;
  r.built_layer = c.gameObject().layer();
  r.shape.reset();
  r.mesh_shape.reset();
  switch (w.kind) {
  case ColliderShape::Kind::Box:
    r.shape =
        std::make_unique<btBoxShape>(ToBt(glm::max(w.half_extents, glm::vec3(kMinDimension))));
    break;
  case ColliderShape::Kind::Sphere:
    r.shape = std::make_unique<btSphereShape>(std::max(w.radius, kMinDimension));
    break;
  case ColliderShape::Kind::Capsule: {
    float radius = std::max(w.radius, kMinDimension);
    float height = 2.0f * w.half_segment;
    if (w.axis == 0)
      r.shape = std::make_unique<btCapsuleShapeX>(radius, height);
    else if (w.axis == 2)
      r.shape = std::make_unique<btCapsuleShapeZ>(radius, height);
    else
      r.shape = std::make_unique<btCapsuleShape>(radius, height);
    break;
  }
  case ColliderShape::Kind::Mesh: {
    std::shared_ptr<const CollisionMesh> mesh = c.SharedMesh();
    if (!mesh || mesh->TriangleCount() == 0) break;
    r.mesh_shape = MeshShapeFor(mesh);
    r.shape = std::make_unique<btScaledBvhTriangleMeshShape>(
        r.mesh_shape->shape.get(), ToBt(glm::max(w.scale, glm::vec3(kMinDimension))));
    break;
  }
  }
}

// ---- colliders ----

void PhysicsWorld::Impl::Register(Collider& c) {
  if (Find(c)) return;
  if (Rigidbody* rb = c.AttachedRigidbody(); rb && !Find(*rb)) {
    AddBody(*rb); // takes this collider in too
    if (Find(c)) return;
  }
  auto owned = std::make_unique<ColliderRecord>();
  ColliderRecord* r = owned.get();
  r->collider = &c;
  r->handle = Handle<Collider>(&c);
  r->sequence = next_sequence++;
  r->world = this;
  r->store_index = collider_store.size();
  c.physics_record_ = r;
  collider_list.Add(r);
  collider_store.push_back(std::move(owned));
  BuildShape(*r);
  Place(*r, c.AttachedRigidbody());
}

// Puts the record's shape into Bullet: as a part or follower of `body`,
// or as a static object of its own.
void PhysicsWorld::Impl::Place(ColliderRecord& r, Rigidbody* body) {
  BodyRecord* b = body ? Find(*body) : nullptr;
  r.body = b;
  if (!r.shape) return;
  if (b && r.IsSolidConvex()) {
    AddPart(*b, r);
    return;
  }
  glm::vec3 p;
  glm::quat q;
  ShapePose(*r.collider, p, q);
  r.object = std::make_unique<btCollisionObject>();
  r.object->setCollisionShape(r.shape.get());
  r.object->setUserPointer(static_cast<ObjectTag*>(&r));
  r.object->setWorldTransform(ToBt(p, q));
  r.object->setInterpolationWorldTransform(r.object->getWorldTransform());
  r.object->setFriction(kStaticFriction);
  int flags = b ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (r.collider->is_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  r.object->setCollisionFlags(flags);
  // Static objects rest (no per-step bounds update); followers are moved
  // every step and must stay awake to meet static colliders.
  r.object->forceActivationState(b ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  if (b) {
    SetRelativePose(*b, r);
    b->followers.push_back(&r);
    world.addCollisionObject(r.object.get());
    return;
  }
  r.built_matrix = r.collider->transform().LocalToWorldMatrix();
  AddStaticObject(r);
  // Looked at once at the next sync (settings written after enabling),
  // then whenever it changes.
  r.collider->transform().Watch(this);
  r.watched = true;
  Tell([&](StaticColliderListener& l) { l.StaticColliderAdded(*r.collider); });
}

// Takes the record out of Bullet (and off its body), keeping the record.
void PhysicsWorld::Impl::Unplace(ColliderRecord& r) {
  if (r.watched) {
    r.collider->transform().Unwatch();
    r.watched = false;
  }
  if (r.object) {
    if (r.body) {
      world.removeCollisionObject(r.object.get());
      r.object.reset();
    } else {
      RemoveStaticObject(r);
      r.object.reset();
      Tell([&](StaticColliderListener& l) { l.StaticColliderRemoved(*r.collider); });
    }
  }
  if (BodyRecord* b = r.body) {
    if (r.part_index >= 0) RemovePart(*b, r);
    std::erase(b->followers, &r);
  }
  r.body = nullptr;
}

void PhysicsWorld::Impl::Unregister(Collider& c) {
  ColliderRecord* r = Find(c);
  if (!r) return;
  Unplace(*r);
  collider_list.Remove(r);
  c.physics_record_ = nullptr;
  size_t index = r->store_index;
  if (index + 1 != collider_store.size()) {
    std::swap(collider_store[index], collider_store.back());
    collider_store[index]->store_index = index;
  }
  collider_store.pop_back(); // frees the record
}

// Rebuilds a collider whose shape, trigger flag or layer changed.
void PhysicsWorld::Impl::Rebuild(ColliderRecord& r) {
  Rigidbody* body = r.body ? r.body->body : nullptr;
  Unplace(r);
  BuildShape(r);
  Place(r, body);
}

} // namespace engine
