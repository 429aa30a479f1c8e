#pragma once
// What the animal behaviours share about seeing: whether a point lies in a
// creature's view cone, and whether an idle creature is near enough to the
// player's view to be worth running at all.

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace Furrowkin {

class Selectable;

// `pos`, `distance` away, is closer than `close_range` (seen all round) or
// within `view_angle` (the cone's full width, degrees) of where `self` faces;
// heights are left out.
bool InViewCone(const engine::Transform& self, glm::vec3 pos, float distance, float view_angle,
                float close_range);

// An idle creature at `pos` runs only while the camera's target is closer
// than max(2 x `detect_range`, 0.8 x the selectable's active range); true
// without a camera.
bool IsNearView(glm::vec3 pos, float detect_range, const Selectable* selectable);

} // namespace Furrowkin
