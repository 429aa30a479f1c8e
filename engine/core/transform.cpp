/*
 * Maintains a tree of transforms whose local position, rotation and scale are the stored truth,
 * with world matrix and rotation derived on demand. Setters turn their input into local values and
 * call MarkDirty, which flags the whole subtree; the next LocalToWorldMatrix call recomputes
 * through the parents and clears the flag. A clean node does not check its ancestors, so code that
 * changes local values or parent links has to see that MarkDirty follows. SetParent keeps both
 * sides of a link in step and refuses cycles.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace engine {

namespace {
// Builds translation times rotation times scale. Multiplying the rotation's columns scales along
// the object's own axes, so a scale of 2 on x doubles column 0 only.
glm::mat4 Compose(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
  glm::mat4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(position, 1.0f);
  return m;
}
} // namespace

// Recurses even into children that are already dirty, so that has_changed is set throughout the
// subtree.
void Transform::MarkDirty() {
  has_changed = true;
  dirty_ = true;
  NotifyWatcher();
  for (Transform* child : children_) child->MarkDirty();
}

// There is one watcher slot, with a count of Watch calls. A different watcher takes the slot and
// restarts the count; the same one adds to it. A new watcher is notified at once, without waiting
// for a change.
void Transform::Watch(TransformWatcher* watcher) {
  if (!watcher) return;
  if (watch_count_ == 0 || watcher_ != watcher) {
    watcher_ = watcher;
    watch_count_ = 0;
    notified_ = false;
  }
  ++watch_count_;
  NotifyWatcher();
}

void Transform::Unwatch() {
  if (watch_count_ == 0) return;
  if (--watch_count_ > 0) return;
  watcher_ = nullptr;
  notified_ = false;
}

void Transform::NotifyWatcher() {
  // Repeated changes collapse into one call: nothing more is sent while notified_ stays set.
  if (!watcher_ || notified_) return;
  notified_ = true;
  watcher_->TransformChanged(*this);
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
  if (dirty_) {
    glm::mat4 local = Compose(local_position_, local_rotation_, local_scale_);
    if (parent_) {
      world_matrix_ = parent_->LocalToWorldMatrix() * local;
      // Kept apart from the matrix, whose columns also carry scale. Normalizing keeps rounding
      // errors from growing down the chain.
      world_rotation_ = glm::normalize(parent_->Rotation() * local_rotation_);
    } else {
      world_matrix_ = local;
      world_rotation_ = local_rotation_;
    }
    dirty_ = false;
  }
  return world_matrix_;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
  return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
  return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(glm::vec3 position) {
  if (parent_)
    local_position_ = parent_->InverseTransformPoint(position);
  else
    local_position_ = position;
  MarkDirty();
}

glm::quat Transform::Rotation() const {
  // Called for its side effect of refreshing world_rotation_.
  LocalToWorldMatrix();
  return world_rotation_;
}

void Transform::SetRotation(glm::quat rotation) {
  // Takes the parent's turn off first: for a world yaw of 90 degrees under a parent at 30, the
  // local yaw becomes 60.
  if (parent_)
    local_rotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * rotation);
  else
    local_rotation_ = glm::normalize(rotation);
  MarkDirty();
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 Transform::EulerAngles() const {
  return mathf::EulerAngles(Rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
  SetRotation(mathf::Euler(degrees));
}
glm::vec3 Transform::LocalEulerAngles() const {
  return mathf::EulerAngles(local_rotation_);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  SetLocalRotation(mathf::Euler(degrees));
}

// Returns only the diagonal, so the skew of a rotated child under an unevenly scaled parent is
// lost. Without skew, a child scale of 3 under a parent scale of 2 gives 6.
glm::vec3 Transform::LossyScale() const {
  const glm::mat4& m = LocalToWorldMatrix();
  glm::quat r = Rotation();
  // Undo the rotation; what is left on the diagonal is the scale.
  glm::mat3 rs = glm::mat3_cast(glm::inverse(r)) * glm::mat3(m);
  return glm::vec3(rs[0][0], rs[1][1], rs[2][2]);
}

glm::vec3 Transform::Forward() const {
  return Rotation() * mathf::kForward;
}
glm::vec3 Transform::Right() const {
  return Rotation() * mathf::kRight;
}
glm::vec3 Transform::Up() const {
  return Rotation() * mathf::kUp;
}
void Transform::SetForward(glm::vec3 forward) {
  SetRotation(mathf::LookRotation(forward));
}

void Transform::SetLocalPosition(glm::vec3 position) {
  local_position_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(glm::quat rotation) {
  local_rotation_ = glm::normalize(rotation);
  MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 scale) {
  local_scale_ = scale;
  MarkDirty();
}

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
  return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 d) const {
  return Rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(glm::vec3 d) const {
  return glm::inverse(Rotation()) * d;
}
// The w of 0 leaves out translation but keeps scale, unlike TransformDirection, which only
// rotates.
glm::vec3 Transform::TransformVector(glm::vec3 v) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(v, 0.0f));
}

void Transform::Translate(glm::vec3 offset) {
  SetPosition(Position() + offset);
}

// Multiplying on the right turns about the object's own axes; RotateAround multiplies on the left
// to turn in world space.
void Transform::Rotate(glm::vec3 euler_degrees) {
  SetLocalRotation(local_rotation_ * mathf::Euler(euler_degrees));
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
  glm::quat q = mathf::AngleAxis(degrees, axis);
  // Turns the offset from the pivot and adds it back: (1, 0, 0) turned 180 degrees about y through
  // the origin lands at (-1, 0, 0).
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

void Transform::LookAt(glm::vec3 target, glm::vec3 up) {
  glm::vec3 direction = target - Position();
  // A target at nearly the same place gives no usable direction, so the rotation stays as it is.
  if (glm::length(direction) < 1e-6f) return;
  SetRotation(mathf::LookRotation(direction, up));
}

// Leaves the local values and the dirty flag alone; SetParent marks the subtree dirty after
// relinking.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool world_position_stays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return; // would make a cycle
  // World values are read while the old parent is still linked, since afterwards they could no
  // longer be worked out from the old chain.
  glm::vec3 position = Position();
  glm::quat rotation = Rotation();
  glm::vec3 scale = LossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (world_position_stays) {
    if (parent_) {
      local_position_ = parent_->InverseTransformPoint(position);
      local_rotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * rotation);
      // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent has 0,
      // the world value is used to avoid dividing by zero.
      glm::vec3 ps = parent_->LossyScale();
      local_scale_ =
          glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                    ps.z != 0 ? scale.z / ps.z : scale.z);
    } else {
      local_position_ = position;
      local_rotation_ = rotation;
      local_scale_ = scale;
    }
  }
  MarkDirty();
  // Comes last, when the links and dirty flags already reflect the new parent.
  owner_->OnParentChanged();
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

size_t Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts positions after this one is taken out: moving A in [A, B, C] to 1 gives [B, A,
// C]. Larger values clamp to the end, which SetAsLastSibling relies on.
void Transform::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::min(index, s.size());
  s.insert(s.begin() + static_cast<long>(index), this);
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(static_cast<size_t>(-1));
}
void Transform::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

// Takes the first child matching each part and never backs up, so with two children named Arm only
// the first is searched for Arm/Hand. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->owner_->name() == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// Direct children win; then each branch is searched in full before the next, so a deep match under
// the first child beats a shallower one under the second.
Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* child : children_)
    if (child->owner_->name() == name) return child;
  for (Transform* child : children_)
    if (Transform* found = child->FindDeep(name)) return found;
  return nullptr;
}

// Counts a transform as its own child; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

} // namespace engine
