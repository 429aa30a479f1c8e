#pragma once
// Where an object is: a local position, rotation and scale relative to its
// parent. World values are derived on demand and cached until the object or
// one of its parents moves.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Told when a watched transform's world pose changes (it or a parent moved,
// turned or scaled) or when its object asks for a re-check (its layer
// changed, say). One call per change until the watcher calls
// Transform::ClearNotified. The physics world follows its static colliders
// this way instead of checking every one of them every step.
class TransformWatcher {
public:
  virtual void TransformChanged(Transform& transform) = 0;

protected:
  ~TransformWatcher() = default;
};

class Transform {
public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // ---- world space ----
  glm::vec3 Position() const;
  void SetPosition(glm::vec3 position);
  glm::quat Rotation() const;
  void SetRotation(glm::quat rotation);
  // Degrees, each in 0..360; applied Z, then X, then Y.
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  // The world scale as far as a matrix of parents can express it.
  glm::vec3 LossyScale() const;
  void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

  glm::vec3 Forward() const; // +Z
  glm::vec3 Right() const;   // +X
  glm::vec3 Up() const;      // +Y
  void SetForward(glm::vec3 forward);

  // ---- local space ----
  glm::vec3 LocalPosition() const { return local_position_; }
  void SetLocalPosition(glm::vec3 position);
  glm::quat LocalRotation() const { return local_rotation_; }
  void SetLocalRotation(glm::quat rotation);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 LocalScale() const { return local_scale_; }
  void SetLocalScale(glm::vec3 scale);

  // ---- conversions ----
  glm::vec3 TransformPoint(glm::vec3 local_point) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world_point) const;
  // Rotation only (no scale).
  glm::vec3 TransformDirection(glm::vec3 local_direction) const;
  glm::vec3 InverseTransformDirection(glm::vec3 world_direction) const;
  // Rotation and scale.
  glm::vec3 TransformVector(glm::vec3 local_vector) const;
  const glm::mat4& LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;

  // ---- movement ----
  void Translate(glm::vec3 world_offset);
  void Rotate(glm::vec3 euler_degrees); // in local space
  void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
  void LookAt(glm::vec3 world_target, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

  // ---- hierarchy ----
  Transform* Parent() const { return parent_; }
  // Reparents; keeps the world pose when `world_position_stays`.
  void SetParent(Transform* parent, bool world_position_stays = true);
  Transform* Root();
  size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return children_[index]; }
  const std::vector<Transform*>& Children() const { return children_; }
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A direct child by name, or a path "a/b/c" of names.
  Transform* Find(std::string_view name_or_path) const;
  // A child by name at this level first, then depth-first below.
  Transform* FindDeep(std::string_view name) const;
  bool IsChildOf(const Transform* ancestor) const;

  // Set when anything about the world pose changes; cleared by whoever reads
  // it (renderer culling, physics sync).
  bool has_changed = true;

  // ---- watching (see TransformWatcher; one watcher at a time) ----
  // Counted: the watcher stays until every Watch has had its Unwatch. A new
  // watcher is told at once, so that it looks at the transform once.
  void Watch(TransformWatcher* watcher);
  void Unwatch();
  TransformWatcher* Watcher() const { return watcher_; }
  // Tells the watcher that something it follows changed, as a move does.
  void NotifyWatcher();
  // The watcher has taken the news: the next change tells it again.
  void ClearNotified() { notified_ = false; }

private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void DetachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
  mutable glm::mat4 world_matrix_{1.0f};
  mutable glm::quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool dirty_ = true;
  bool notified_ = false;
  uint32_t watch_count_ = 0;
  TransformWatcher* watcher_ = nullptr;
};

} // namespace engine
