/*
 * Answers ground and ray queries by casting rays through the engine's physics and reducing the
 * hits to a few plain values. The ground probe averages several downward hits so that one edge or
 * bump does not decide the result, using FlipNormalUp on each normal before summing. The layer
 * mask helpers forward to the engine, and no state is kept between calls.
 */
#include "game/core/physics_tool.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"

#include <array>
#include <glm/geometric.hpp>

namespace Furrowkin {

namespace {

constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr float kMinNormalLength = 0.00001f;

// Compares addresses for the root itself, then asks the hierarchy for descendants, so a body's own
// colliders can be told from the ground.
bool IsPartOf(const engine::Collider* collider, const engine::Transform& root) {
  const engine::Transform& t = collider->transform();
  return &t == &root || t.IsChildOf(&root);
}

} // namespace

// ---- ground ----

bool PhysicsTool::DetectGround(const engine::Transform& root, glm::vec3 center, float hdist,
                               float radius, int ground_layer, float& ground_distance,
                               glm::vec3& ground_normal) {
  const std::array<glm::vec3, 5> origins = {
      center,
      center + glm::vec3(-radius, 0.0f, 0.0f),
      center + glm::vec3(radius, 0.0f, 0.0f),
      center + glm::vec3(0.0f, 0.0f, radius),
      center + glm::vec3(0.0f, 0.0f, -radius),
  };

  float height_sum = 0.0f;
  glm::vec3 normal_sum(0.0f);
  int counted = 0;
  bool grounded = false;
  for (const glm::vec3& origin : origins) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, kDown, hit, hdist, ground_layer)) continue;
    // The ray reports a single hit, so an origin whose hit is the body itself contributes nothing,
    // even with ground further down.
    if (IsPartOf(hit.collider, root)) continue;
    grounded = true;
    height_sum += hit.point.y;
    normal_sum += FlipNormalUp(hit.normal);
    ++counted;
  }
  // A longer ray under the centre smooths steps and slopes; it never makes
  // a body grounded by itself.
  engine::RaycastHit center_hit;
  if (engine::Physics::Raycast(center, kDown, center_hit, hdist + 1.0f, ground_layer)) {
    height_sum += center_hit.point.y;
    normal_sum += FlipNormalUp(center_hit.normal);
    ++counted;
  }

  // Both outputs are set before the early return, so a miss leaves an upward normal and distance
  // 0.
  ground_normal = glm::vec3(0.0f, 1.0f, 0.0f);
  ground_distance = 0.0f;
  if (!grounded) return false;

  // At least one hit is counted here, because grounded is only set along with a count. Two short
  // hits at height 1.0 and a long centre hit at 0.4 average 0.8; with the root at 1.0 the distance
  // is -0.2.
  ground_distance = height_sum / static_cast<float>(counted) - root.Position().y;
  glm::vec3 average = normal_sum / static_cast<float>(counted);
  float length = glm::length(average);
  // Sideways normals such as (1,0,0) and (-1,0,0) cancel out; the zero normal then avoids dividing
  // by almost nothing, and the result is still true.
  ground_normal = length > kMinNormalLength ? average / length : glm::vec3(0.0f);
  return true;
}

std::vector<int> PhysicsTool::DetectGroundLayers(glm::vec3 center, float hdist) {
  std::vector<int> layers;
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(center, kDown, hdist, engine::Layers::kAllLayers))
    layers.push_back(hit.layer);
  return layers;
}

bool PhysicsTool::FindGroundPosition(glm::vec3 pos, float max_y, glm::vec3& ground_pos) {
  return FindGroundPosition(pos, max_y, engine::Layers::kAllLayers, ground_pos);
}

bool PhysicsTool::FindGroundPosition(glm::vec3 pos, float max_y, int ground_layer,
                                     glm::vec3& ground_pos) {
  // With pos.y 10 and max_y 5 the ray runs from height 15 down to 5.
  glm::vec3 start = pos + glm::vec3(0.0f, max_y, 0.0f);
  engine::RaycastHit hit;
  bool found =
      engine::Physics::Raycast(start, kDown, hit, max_y * 2.0f, engine::Layers::kAllLayers);
  ground_pos = found ? hit.point : glm::vec3(0.0f);
  // The ray stops at the first collider of whatever layer, so something lying over the ground
  // makes this false while ground_pos still holds that hit.
  return found && IsLayerInLayerMask(hit.layer, ground_layer);
}

glm::vec3 PhysicsTool::FlipNormalUp(glm::vec3 normal) {
  return normal.y >= 0.0f ? normal : -normal;
}

// ---- rays ----

bool PhysicsTool::RaycastCollision(glm::vec3 pos, glm::vec3 dir, engine::RaycastHit& hit) {
  return RaycastCollisionLayer(pos, dir, engine::Layers::kAllLayers, hit);
}

bool PhysicsTool::RaycastCollisionLayer(glm::vec3 pos, glm::vec3 dir, int layer,
                                        engine::RaycastHit& hit) {
  float length = glm::length(dir);
  // Rejects a zero vector before the division below; otherwise a dir of (0,-3,4) becomes a unit
  // direction cast over 5 units.
  if (length <= 0.0f) return false;
  return engine::Physics::Raycast(pos, dir / length, hit, length, layer);
}

// ---- layer masks ----

bool PhysicsTool::IsLayerInLayerMask(int layer, int mask) {
  return engine::Physics::IsLayerInMask(layer, mask);
}

bool PhysicsTool::IsAnyLayerInLayerMask(const std::vector<int>& layers, int mask) {
  return engine::Physics::IsAnyLayerInMask(layers, mask);
}

int PhysicsTool::LayerToLayerMask(int layer) {
  return engine::Physics::LayerToMask(layer);
}

std::vector<int> PhysicsTool::LayerMaskToLayers(int mask) {
  return engine::Physics::MaskToLayers(mask);
}

} // namespace Furrowkin
