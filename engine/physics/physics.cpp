/*
 * Forwards queries and settings to whichever PhysicsWorld is current at the moment of the call, so
 * no world is cached here. Without one, setters are dropped and getters fall back to a fixed
 * answer. The mask helpers at the end are plain bit arithmetic and need no world.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace engine {

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float max_distance,
                      int layer_mask) {
  PhysicsWorld* world = PhysicsWorld::Current();
  // The world writes hit only on success, so a miss leaves the caller's value as it was.
  return world && world->Raycast(origin, direction, max_distance, layer_mask, hit);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float max_distance, int layer_mask) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, max_distance, layer_mask);
}

// The world keeps one hit per collider, its nearest, even when a mesh is crossed twice.
std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                            float max_distance, int layer_mask) {
  std::vector<RaycastHit> hits;
  if (PhysicsWorld* world = PhysicsWorld::Current())
    world->RaycastAll(origin, direction, max_distance, layer_mask, hits);
  return hits;
}

// Results come in the order the colliders registered, not by distance.
std::vector<Collider*> Physics::OverlapBox(glm::vec3 center, glm::vec3 half_extents,
                                           glm::quat rotation, int layer_mask) {
  std::vector<Collider*> found;
  if (PhysicsWorld* world = PhysicsWorld::Current())
    world->OverlapBox(center, half_extents, rotation, layer_mask, found);
  return found;
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, int layer_mask) {
  std::vector<Collider*> found;
  if (PhysicsWorld* world = PhysicsWorld::Current())
    world->OverlapSphere(center, radius, layer_mask, found);
  return found;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->IgnoreLayerCollision(a, b, ignore);
}

// False also for layers outside 0 to 31.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world && world->GetIgnoreLayerCollision(a, b);
}

glm::vec3 Physics::Gravity() {
  PhysicsWorld* world = PhysicsWorld::Current();
  // The fallback equals the gravity a new world starts with.
  return world ? world->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(glm::vec3 gravity) {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}

bool Physics::IsAnyLayerInMask(std::initializer_list<int> layers, int mask) {
  for (int layer : layers)
    if (IsLayerInMask(layer, mask)) return true;
  return false;
}

bool Physics::IsAnyLayerInMask(const std::vector<int>& layers, int mask) {
  for (int layer : layers)
    if (IsLayerInMask(layer, mask)) return true;
  return false;
}

int Physics::MaskOf(std::initializer_list<int> layers) {
  int mask = 0;
  for (int layer : layers) mask |= LayerToMask(layer);
  return mask;
}

// Tests the raw bits as unsigned, so layer 31 is listed although IsLayerInMask() rejects it: mask
// 17 gives {4, 0}, and -1 gives 31 down to 0.
std::vector<int> Physics::MaskToLayers(int mask) {
  std::vector<int> layers;
  for (int layer = Layers::kCount - 1; layer >= 0; --layer)
    if (static_cast<unsigned>(mask) & (1u << layer)) layers.push_back(layer);
  return layers;
}

} // namespace engine
