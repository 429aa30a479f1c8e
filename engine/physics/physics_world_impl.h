#pragma once
// The inside of PhysicsWorld, shared by the files that implement it
// (physics_world*.cpp): the records the world keeps for each collider and
// body, and the Bullet objects they live in. It brings in Bullet, so it is
// included only inside engine/physics; the public headers stay free of it.

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// Points closer than this count as touching.
inline constexpr float kContactOffset = 0.01f;
// Rays asked for "as far as it goes" stop here.
inline constexpr float kMaxRayLength = 1.0e5f;
// Shapes never get thinner than this (Bullet needs some volume).
inline constexpr float kMinDimension = 1.0e-3f;
inline constexpr float kStaticFriction = 0.5f;
// The exact ray test against round shapes (the default one is off by
// millimetres on capsules).
inline constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

inline btVector3 ToBt(glm::vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(glm::quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(glm::vec3 position, glm::quat rotation) {
  return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}

inline bool NearlyEqual(glm::vec3 a, glm::vec3 b) {
  glm::vec3 d = glm::abs(a - b);
  return d.x < 1e-5f && d.y < 1e-5f && d.z < 1e-5f;
}
inline bool NearlyEqual(glm::quat a, glm::quat b) {
  return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

inline int LayerBit(int layer) {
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

inline constexpr size_t kNotPending = ~size_t(0);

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

inline ObjectTag* TagOf(const btCollisionObject* object) {
  return object ? static_cast<ObjectTag*>(object->getUserPointer()) : nullptr;
}

inline BodyRecord* BodyOf(ObjectTag* tag) {
  if (!tag) return nullptr;
  if (tag->kind == ObjectTag::Kind::Body) return static_cast<BodyRecord*>(tag);
  return static_cast<ColliderRecord*>(tag)->body;
}

inline int LayerOf(const ColliderRecord* r) {
  return r->collider->gameObject().layer();
}

// The layers an object stands on: a body is all of its parts' layers.
inline int LayerBitsOf(ObjectTag* tag) {
  if (tag->kind == ObjectTag::Kind::Collider)
    return LayerBit(LayerOf(static_cast<ColliderRecord*>(tag)));
  int bits = 0;
  for (ColliderRecord* part : static_cast<BodyRecord*>(tag)->parts) bits |= LayerBit(LayerOf(part));
  return bits;
}

// The collider behind a hit on `object`; `index` is the compound child.
inline ColliderRecord* ResolvePart(ObjectTag* tag, int index) {
  if (!tag) return nullptr;
  if (tag->kind == ObjectTag::Kind::Collider) return static_cast<ColliderRecord*>(tag);
  auto* body = static_cast<BodyRecord*>(tag);
  if (index >= 0 && index < static_cast<int>(body->parts.size())) return body->parts[index];
  return body->parts.size() == 1 ? body->parts.front() : nullptr;
}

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

  Impl();
  ~Impl();
  void TransformChanged(Transform& transform) override;
  void Clear();

  bool LayersCollide(int bits_a, int bits_b) const {
    for (int layer = 0; layer < 32; ++layer)
      if ((static_cast<uint32_t>(bits_a) >> layer) & 1u)
        if (matrix[layer] & static_cast<uint32_t>(bits_b)) return true;
    return false;
  }

  // ---- static colliders in the broadphase (physics_world_colliders.cpp) ----
  void AddStaticObject(ColliderRecord& r);
  void RemoveStaticObject(ColliderRecord& r);
  void FlushPendingStatic();
  void PairWithNeighbours(btCollisionObject* object);
  // In the broadphase (not waiting to enter it).
  static bool InBroadphase(const ColliderRecord& r) {
    return r.object && r.object->getBroadphaseHandle();
  }

  // ---- shapes (physics_world_colliders.cpp) ----
  std::shared_ptr<MeshShape> MeshShapeFor(const std::shared_ptr<const CollisionMesh>& mesh);
  void BuildShape(ColliderRecord& r);
  // The pose of the shape itself: the object's, moved by the centre offset
  // (meshes are placed by their object, offset included).
  static void ShapePose(const Collider& c, glm::vec3& position, glm::quat& rotation) {
    position = c.transform().TransformPoint(c.center);
    rotation = c.transform().Rotation();
  }

  // ---- colliders (physics_world_colliders.cpp) ----
  ColliderRecord* Find(const Collider& c) const {
    auto* r = static_cast<ColliderRecord*>(c.physics_record_);
    return r && r->world == this ? r : nullptr;
  }
  BodyRecord* Find(const Rigidbody& b) {
    auto it = bodies.find(&b);
    return it == bodies.end() ? nullptr : it->second.get();
  }
  void Register(Collider& c);
  void Place(ColliderRecord& r, Rigidbody* body);
  void Unplace(ColliderRecord& r);
  void Unregister(Collider& c);
  void Rebuild(ColliderRecord& r);

  // ---- bodies (physics_world_bodies.cpp) ----
  void SetRelativePose(const BodyRecord& b, ColliderRecord& r);
  void AddPart(BodyRecord& b, ColliderRecord& r);
  void RemovePart(BodyRecord& b, ColliderRecord& r);
  void PartsChanged(BodyRecord& b);
  void AddBody(Rigidbody& rb);
  void RemoveBody(const Rigidbody& rb);
  void ApplyMode(BodyRecord& b);
  void ApplySettings(BodyRecord& b);

  // ---- keeping Bullet in step with the transforms (physics_world_sync.cpp) ----
  void SyncStatic(ColliderRecord& r);
  void SyncBody(BodyRecord& b);
  void MoveFollowers(BodyRecord& b);
  void Sync();
  void WriteBack();

  // ---- contacts (physics_world_contacts.cpp) ----
  std::vector<Contact> GatherContacts();
  void DeliverSide(const Contact& contact, bool entered, bool first_side);
  void ReportContacts();

  // ---- queries (physics_world_queries.cpp) ----
  // The colliders that `shape` at `pose` overlaps or touches, in creation order.
  void OverlapProbe(btCollisionShape& shape, const btTransform& pose, int layer_mask,
                    std::vector<Collider*>& colliders);
};

} // namespace engine
