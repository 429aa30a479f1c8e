#include "engine/physics/physics_world.h"

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <unordered_map>

namespace engine {
namespace {

PhysicsWorld* g_current = nullptr;

// Points closer than this count as touching.
constexpr float kContactOffset = 0.01f;
// Rays asked for "as far as it goes" stop here.
constexpr float kMaxRayLength = 1.0e5f;
// Shapes never get thinner than this (Bullet needs some volume).
constexpr float kMinDimension = 1.0e-3f;
constexpr float kStaticFriction = 0.5f;
// The exact ray test against round shapes (the default one is off by
// millimetres on capsules).
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

btVector3 ToBt(glm::vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}
btQuaternion ToBt(glm::quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
glm::quat ToGlm(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}
btTransform ToBt(glm::vec3 position, glm::quat rotation) {
  return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}

bool NearlyEqual(glm::vec3 a, glm::vec3 b) {
  glm::vec3 d = glm::abs(a - b);
  return d.x < 1e-5f && d.y < 1e-5f && d.z < 1e-5f;
}
bool NearlyEqual(glm::quat a, glm::quat b) {
  return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

int LayerBit(int layer) {
  return Physics::LayerToMask(layer);
}

// Registration order, for repeatable walks: removed entries are nulled and
// squeezed out once they make up half of the list.
template <typename T> struct RecordList {
  std::vector<T*> items;
  size_t holes = 0;

  void Add(T* r) {
    r->list_index = items.size();
    items.push_back(r);
  }
  void Remove(T* r) {
    items[r->list_index] = nullptr;
    if (++holes * 2 <= items.size()) return;
    size_t live = 0;
    for (T* i : items)
      if (i) items[live++] = i;
    items.resize(live);
    for (size_t i = 0; i < items.size(); ++i) items[i]->list_index = i;
    holes = 0;
  }
  std::vector<T*> Live() const {
    std::vector<T*> out;
    out.reserve(items.size() - holes);
    for (T* i : items)
      if (i) out.push_back(i);
    return out;
  }
  void Clear() {
    items.clear();
    holes = 0;
  }
};

} // namespace

// ---- records: what the world keeps for each collider and body ----

struct BodyRecord;

// The user pointer of every Bullet object the world owns.
struct ObjectTag {
  enum class Kind : uint8_t { Collider, Body };
  explicit ObjectTag(Kind k) : kind(k) {}
  Kind kind;
};

// Triangles shared by every collider that uses one mesh.
struct MeshShape {
  std::shared_ptr<const CollisionMesh> mesh;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

// What a collider's shape was built from, to notice changes.
struct BuiltShape {
  ColliderShape local;
  glm::vec3 half_extents{0.0f};
  float radius = 0.0f;
  float half_segment = 0.0f;
  glm::vec3 scale{1.0f};

  bool operator==(const BuiltShape& o) const {
    return local == o.local && NearlyEqual(half_extents, o.half_extents) &&
           std::abs(radius - o.radius) < 1e-5f && std::abs(half_segment - o.half_segment) < 1e-5f &&
           NearlyEqual(scale, o.scale);
  }
};

constexpr size_t kNotPending = ~size_t(0);

struct ColliderRecord : ObjectTag {
  ColliderRecord() : ObjectTag(Kind::Collider) {}
  Collider* collider = nullptr;
  Handle<Collider> handle;
  const void* world = nullptr; // the world's Impl it belongs to
  size_t store_index = 0;      // in Impl::collider_store
  uint64_t sequence = 0;       // registration order
  size_t list_index = 0;       // in Impl::collider_list

  BodyRecord* body = nullptr; // the body it moves with, if any
  int part_index = -1;        // child of the body's compound shape, or -1

  std::unique_ptr<btCollisionShape> shape; // nullptr: nothing to collide with
  std::shared_ptr<MeshShape> mesh_shape;
  // Its own Bullet object: static colliders, and triggers and meshes that
  // move with a body without being part of its compound shape.
  std::unique_ptr<btCollisionObject> object;

  BuiltShape built;
  bool watched = false;               // static: its transform tells the world when it changes
  size_t pending_index = kNotPending; // static: waiting to enter the broadphase
  bool built_trigger = false;
  int built_layer = 0;
  glm::mat4 built_matrix{0.0f}; // static: the transform the Bullet pose came from
  glm::vec3 rel_position{0.0f}; // attached: pose relative to the body
  glm::quat rel_rotation{1.0f, 0.0f, 0.0f, 0.0f};

  bool IsSolidConvex() const {
    return !collider->is_trigger && built.local.kind != ColliderShape::Kind::Mesh;
  }
};

struct BodyRecord : ObjectTag {
  BodyRecord() : ObjectTag(Kind::Body) {}
  Rigidbody* body = nullptr;
  size_t list_index = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  std::vector<ColliderRecord*> parts;     // by compound child index
  std::vector<ColliderRecord*> followers; // own objects moved with the body
  glm::mat4 built_matrix{0.0f};

  // The settings as last applied.
  bool kinematic = false;
  float mass = 1.0f;
  bool gravity = true;
  float drag = -1.0f, angular_drag = -1.0f, friction = -1.0f;
  glm::bvec3 frozen{false};
  bool mass_dirty = true;
};

namespace {

ObjectTag* TagOf(const btCollisionObject* object) {
  return object ? static_cast<ObjectTag*>(object->getUserPointer()) : nullptr;
}

BodyRecord* BodyOf(ObjectTag* tag) {
  if (!tag) return nullptr;
  if (tag->kind == ObjectTag::Kind::Body) return static_cast<BodyRecord*>(tag);
  return static_cast<ColliderRecord*>(tag)->body;
}

int LayerOf(const ColliderRecord* r) {
  return r->collider->gameObject().layer();
}

// The layers an object stands on: a body is all of its parts' layers.
int LayerBitsOf(ObjectTag* tag) {
  if (tag->kind == ObjectTag::Kind::Collider)
    return LayerBit(LayerOf(static_cast<ColliderRecord*>(tag)));
  int bits = 0;
  for (ColliderRecord* part : static_cast<BodyRecord*>(tag)->parts) bits |= LayerBit(LayerOf(part));
  return bits;
}

// The collider behind a hit on `object`; `index` is the compound child.
ColliderRecord* ResolvePart(ObjectTag* tag, int index) {
  if (!tag) return nullptr;
  if (tag->kind == ObjectTag::Kind::Collider) return static_cast<ColliderRecord*>(tag);
  auto* body = static_cast<BodyRecord*>(tag);
  if (index >= 0 && index < static_cast<int>(body->parts.size())) return body->parts[index];
  return body->parts.size() == 1 ? body->parts.front() : nullptr;
}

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

} // namespace

// ---- the world ----

struct PhysicsWorld::Impl final : TransformWatcher {
  // The layer collision matrix decides which pairs Bullet considers at all.
  struct LayerFilter : btOverlapFilterCallback {
    const Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
      ObjectTag* ta = TagOf(static_cast<btCollisionObject*>(a->m_clientObject));
      ObjectTag* tb = TagOf(static_cast<btCollisionObject*>(b->m_clientObject));
      if (!ta || !tb) return true;
      BodyRecord* ba = BodyOf(ta);
      BodyRecord* bb = BodyOf(tb);
      if (!ba && !bb) return false; // two static colliders never meet
      if (ba == bb) return false;   // nor do two parts of one body
      return impl->LayersCollide(LayerBitsOf(ta), LayerBitsOf(tb));
    }
  };

  // A pair of colliders in contact after a step.
  struct Contact {
    uint64_t first_sequence, second_sequence;
    bool trigger;
    Handle<Collider> first, second;
    Collider* first_ptr;
    Collider* second_ptr;
    std::vector<ContactPoint> points;  // normals from second toward first
    glm::vec3 relative_velocity{0.0f}; // second's velocity minus first's

    bool operator<(const Contact& o) const {
      if (first_sequence != o.first_sequence) return first_sequence < o.first_sequence;
      if (second_sequence != o.second_sequence) return second_sequence < o.second_sequence;
      return trigger < o.trigger;
    }
    bool SameKey(const Contact& o) const {
      return first_sequence == o.first_sequence && second_sequence == o.second_sequence &&
             trigger == o.trigger;
    }
  };

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  LayerFilter filter;

  // Owns the collider records (swap-removed; collider_list keeps the order).
  // A collider finds its own record through its physics_record_ slot.
  std::vector<std::unique_ptr<ColliderRecord>> collider_store;
  std::unordered_map<const Rigidbody*, std::unique_ptr<BodyRecord>> bodies;
  RecordList<ColliderRecord> collider_list;
  RecordList<BodyRecord> body_list;
  std::unordered_map<const CollisionMesh*, std::weak_ptr<MeshShape>> mesh_cache;
  std::array<uint32_t, 32> matrix; // bit b of row a: layers a and b collide
  bool matrix_changed = false;
  uint64_t next_sequence = 1;
  std::vector<Contact> contacts; // touching after the last step, sorted
  std::vector<StaticColliderListener*> listeners;
  // Objects of static colliders that moved, changed layer or were told of a
  // changed setting since the last sync: only these are looked at.
  std::vector<Handle<GameObject>> changed_objects;
  // Static objects waiting for the broadphase, with their bounds as placed
  // (every sync lets them in before it looks at moved ones).
  struct PendingStatic {
    ColliderRecord* record; // nullptr: removed while waiting
    uint64_t key;           // the scattered order
    int shape_type;
    btVector3 lo, hi;
  };
  std::vector<PendingStatic> pending_static;

  template <typename Call> void Tell(Call&& call) {
    for (StaticColliderListener* l : std::vector<StaticColliderListener*>(listeners)) call(*l);
  }

  Impl() {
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

  ~Impl() { Clear(); }

  void TransformChanged(Transform& transform) override {
    changed_objects.push_back(transform.gameObject().handle());
  }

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
  void AddStaticObject(ColliderRecord& r) {
    PendingStatic p;
    p.record = &r;
    p.key = Scatter(r.sequence);
    p.shape_type = r.object->getCollisionShape()->getShapeType();
    r.object->getCollisionShape()->getAabb(r.object->getWorldTransform(), p.lo, p.hi);
    r.pending_index = pending_static.size();
    pending_static.push_back(p);
  }

  void RemoveStaticObject(ColliderRecord& r) {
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

  static uint64_t Scatter(uint64_t x) { // splitmix64's finaliser
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
  }

  void FlushPendingStatic() {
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
      object->setBroadphaseHandle(
          broadphase.createProxy(p.lo, p.hi, p.shape_type, object, btBroadphaseProxy::DefaultFilter,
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
  void PairWithNeighbours(btCollisionObject* object) {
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

  // In the broadphase (not waiting to enter it).
  static bool InBroadphase(const ColliderRecord& r) {
    return r.object && r.object->getBroadphaseHandle();
  }

  bool LayersCollide(int bits_a, int bits_b) const {
    for (int layer = 0; layer < 32; ++layer)
      if ((static_cast<uint32_t>(bits_a) >> layer) & 1u)
        if (matrix[layer] & static_cast<uint32_t>(bits_b)) return true;
    return false;
  }

  void Clear() {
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

  // ---- shapes ----

  std::shared_ptr<MeshShape> MeshShapeFor(const std::shared_ptr<const CollisionMesh>& mesh) {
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
    if (mesh_cache.size() > 64)
      std::erase_if(mesh_cache, [](auto& e) { return e.second.expired(); });
    mesh_cache[mesh.get()] = made;
    return made;
  }

  // (Re)creates the Bullet shape from the collider's current settings.
  void BuildShape(ColliderRecord& r) {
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

  // The pose of the shape itself: the object's, moved by the centre offset
  // (meshes are placed by their object, offset included).
  static void ShapePose(const Collider& c, glm::vec3& position, glm::quat& rotation) {
    position = c.transform().TransformPoint(c.center);
    rotation = c.transform().Rotation();
  }

  // ---- colliders ----

  ColliderRecord* Find(const Collider& c) const {
    auto* r = static_cast<ColliderRecord*>(c.physics_record_);
    return r && r->world == this ? r : nullptr;
  }
  BodyRecord* Find(const Rigidbody& b) {
    auto it = bodies.find(&b);
    return it == bodies.end() ? nullptr : it->second.get();
  }

  void Register(Collider& c) {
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
  void Place(ColliderRecord& r, Rigidbody* body) {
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
  void Unplace(ColliderRecord& r) {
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

  void Unregister(Collider& c) {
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
  void Rebuild(ColliderRecord& r) {
    Rigidbody* body = r.body ? r.body->body : nullptr;
    Unplace(r);
    BuildShape(r);
    Place(r, body);
  }

  // ---- bodies ----

  void SetRelativePose(const BodyRecord& b, ColliderRecord& r) {
    glm::vec3 p;
    glm::quat q;
    ShapePose(*r.collider, p, q);
    glm::quat inv = glm::inverse(b.body->transform().Rotation());
    r.rel_position = inv * (p - b.body->transform().Position());
    r.rel_rotation = glm::normalize(inv * q);
  }

  void AddPart(BodyRecord& b, ColliderRecord& r) {
    SetRelativePose(b, r);
    r.part_index = static_cast<int>(b.parts.size());
    b.parts.push_back(&r);
    b.compound->addChildShape(ToBt(r.rel_position, r.rel_rotation), r.shape.get());
    PartsChanged(b);
  }

  void RemovePart(BodyRecord& b, ColliderRecord& r) {
    int index = r.part_index;
    // Bullet moves the last child into the freed slot; the list does the same.
    b.compound->removeChildShapeByIndex(index);
    b.parts[index] = b.parts.back();
    b.parts[index]->part_index = index;
    b.parts.pop_back();
    r.part_index = -1;
    PartsChanged(b);
  }

  void PartsChanged(BodyRecord& b) {
    b.compound->recalculateLocalAabb();
    b.mass_dirty = true;
    // Contact points name compound children by index: drop them.
    if (b.rigid->getBroadphaseHandle()) {
      broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.rigid->getBroadphaseHandle(),
                                                                &dispatcher);
      world.updateSingleAabb(b.rigid.get());
    }
  }

  void AddBody(Rigidbody& rb) {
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

  void RemoveBody(const Rigidbody& rb) {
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
  void ApplyMode(BodyRecord& b) {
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

  void ApplySettings(BodyRecord& b) {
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

  // ---- keeping Bullet in step with the transforms ----

  void SyncStatic(ColliderRecord& r) {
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

  void SyncBody(BodyRecord& b) {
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

  void MoveFollowers(BodyRecord& b) {
    const btTransform& body_pose = b.rigid->getWorldTransform();
    for (ColliderRecord* r : b.followers) {
      r->object->setWorldTransform(body_pose * ToBt(r->rel_position, r->rel_rotation));
      world.updateSingleAabb(r->object.get());
    }
  }

  void Sync() {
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
  void WriteBack() {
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

  // ---- contacts ----

  static glm::vec3 VelocityOf(const ColliderRecord* r) {
    if (!r->body || r->body->kinematic) return glm::vec3(0.0f);
    return ToGlm(r->body->rigid->getLinearVelocity());
  }

  std::vector<Contact> GatherContacts() {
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
        glm::vec3 point =
            (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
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

  static bool Deliverable(const Handle<Collider>& h) {
    Collider* c = h.Get();
    return c && !c->IsDestroying();
  }

  // Calls `call` on every component of the collider's object and of its
  // body's object (when that is another one).
  template <typename Call> static void DeliverTo(Collider* self, Rigidbody* body, Call&& call) {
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

  void DeliverSide(const Contact& contact, bool entered, bool first_side) {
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

  void ReportContacts() {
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
};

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

namespace {
void CollectSorted(std::vector<ColliderRecord*>& found, std::vector<Collider*>& out) {
  std::sort(found.begin(), found.end(), [](const ColliderRecord* a, const ColliderRecord* b) {
    return a->sequence < b->sequence;
  });
  out.clear();
  for (ColliderRecord* r : found) out.push_back(r->collider);
}
} // namespace

void PhysicsWorld::OverlapBox(glm::vec3 center, glm::vec3 half_extents, glm::quat rotation,
                              int layer_mask, std::vector<Collider*>& colliders) const {
  btBoxShape shape(ToBt(glm::max(glm::abs(half_extents), glm::vec3(kMinDimension))));
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(ToBt(center, rotation));
  Overlap cb;
  cb.self = &probe;
  cb.mask = layer_mask;
  impl_->FlushPendingStatic();
  impl_->world.contactTest(&probe, cb);
  CollectSorted(cb.found, colliders);
}

void PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, int layer_mask,
                                 std::vector<Collider*>& colliders) const {
  btSphereShape shape(std::max(std::abs(radius), kMinDimension));
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(ToBt(center, glm::quat(1, 0, 0, 0)));
  Overlap cb;
  cb.self = &probe;
  cb.mask = layer_mask;
  impl_->FlushPendingStatic();
  impl_->world.contactTest(&probe, cb);
  CollectSorted(cb.found, colliders);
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

bool PhysicsWorld::RawRaycast(glm::vec3 from, glm::vec3 to) const {
  btCollisionWorld::ClosestRayResultCallback cb(ToBt(from), ToBt(to));
  cb.m_flags = kRayFlags;
  impl_->FlushPendingStatic();
  impl_->world.rayTest(ToBt(from), ToBt(to), cb);
  return cb.hasHit();
}

} // namespace engine
