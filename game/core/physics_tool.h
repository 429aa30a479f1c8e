#pragma once
// Physics questions in the game's own terms: where the ground lies under a
// body and how it is tilted, where the ground is under a point, which layers
// lie below, and the layer mask helpers. Every query ignores triggers.

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Transform;
struct RaycastHit;
} // namespace engine

namespace Furrowkin {

class PhysicsTool {
public:
  // ---- ground ----
  // Five rays straight down over `hdist` against `ground_layer` (from
  // `center` and from `radius` to the world's left, right, forward and back)
  // that do not hit `root` or its children, plus one from `center` over
  // `hdist` + 1 that counts whenever it hits. False when none of the five
  // counts. `ground_distance` is the average height of the counting hits
  // minus the height of `root` (negative for ground below it);
  // `ground_normal` their average normal, each turned upward first.
  static bool DetectGround(const engine::Transform& root, glm::vec3 center, float hdist,
                           float radius, int ground_layer, float& ground_distance,
                           glm::vec3& ground_normal);
  // The layer of every collider straight below `center` within `hdist`,
  // nearest first.
  static std::vector<int> DetectGroundLayers(glm::vec3 center, float hdist);
  // A ray down from `max_y` above `pos` over 2 * `max_y`: `ground_pos` is the
  // hit point (zero when nothing is hit); true only when the hit's layer is
  // in `ground_layer` (all layers for the first form).
  static bool FindGroundPosition(glm::vec3 pos, float max_y, glm::vec3& ground_pos);
  static bool FindGroundPosition(glm::vec3 pos, float max_y, int ground_layer,
                                 glm::vec3& ground_pos);
  // `normal`, or its opposite when it points down.
  static glm::vec3 FlipNormalUp(glm::vec3 normal);

  // ---- rays ----
  // A ray along `dir` over the length of `dir` (a zero `dir` hits nothing).
  static bool RaycastCollision(glm::vec3 pos, glm::vec3 dir, engine::RaycastHit& hit);
  static bool RaycastCollisionLayer(glm::vec3 pos, glm::vec3 dir, int layer,
                                    engine::RaycastHit& hit);

  // ---- layer masks (bit n for layer n; layer 31 is never in a mask) ----
  static bool IsLayerInLayerMask(int layer, int mask);
  static bool IsAnyLayerInLayerMask(const std::vector<int>& layers, int mask);
  static int LayerToLayerMask(int layer);
  // The layers whose bits are set, highest first.
  static std::vector<int> LayerMaskToLayers(int mask);
};

} // namespace Furrowkin
