#pragma once
// Static access to the current physics world's queries and the layer mask
// helpers. With no current world every query finds nothing.
//
// Layer masks are 32-bit signed masks, bit n for layer n. A layer counts as
// in a mask when the signed AND of its bit and the mask is above zero, so
// layer 31 (the sign bit) is never in any mask, for queries as for the
// helpers.

#include "engine/physics/layers.h"
#include "engine/physics/raycast_hit.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <limits>
#include <vector>

namespace engine {

class Collider;

class Physics {
public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // ---- queries (triggers are ignored) ----
  // The nearest hit along `direction` (need not be unit length) within
  // `max_distance`. A zero direction hits nothing.
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                      float max_distance = kInfinity, int layer_mask = Layers::kAllLayers);
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, float max_distance = kInfinity,
                      int layer_mask = Layers::kAllLayers);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                            float max_distance = kInfinity,
                                            int layer_mask = Layers::kAllLayers);
  static std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 half_extents,
                                           glm::quat rotation = glm::quat(1, 0, 0, 0),
                                           int layer_mask = Layers::kAllLayers);
  static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                              int layer_mask = Layers::kAllLayers);

  // ---- the layer collision matrix ----
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static glm::vec3 Gravity();
  static void SetGravity(glm::vec3 gravity);

  // ---- layer masks ----
  // 1 shifted left by `layer` modulo 32.
  static constexpr int LayerToMask(int layer) {
    return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u));
  }
  static constexpr bool IsLayerInMask(int layer, int mask) {
    return (LayerToMask(layer) & mask) > 0;
  }
  static bool IsAnyLayerInMask(std::initializer_list<int> layers, int mask);
  static bool IsAnyLayerInMask(const std::vector<int>& layers, int mask);
  static int MaskOf(std::initializer_list<int> layers);
  // The layers whose bits are set, highest first.
  static std::vector<int> MaskToLayers(int mask);
};

} // namespace engine
