#pragma once
// Swimming: where the ground under the character belongs to a water layer
// the character swims. It moves at its own speed, cannot jump, spends energy
// every real second, and its mesh (a child) sinks so that only the head and
// shoulders show. Going in and coming out each hold the character for a
// moment.
//
// The shore's water-obstacle colliders keep creatures out of the water; the
// character's own layer passes through them (put the avatar on a layer of
// its own, as content does, so that creatures on the default layer do not).

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/physics/layers.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Template;
} // namespace engine

namespace Furrowkin {

class PlayerCharacter;

class PlayerCharacterSwim : public engine::Component {
public:
  static constexpr float kEnterExitBusy = 0.25f;

  // ---- settings ----
  float swim_speed = 1.0f;  // replaces the move speed while swimming
  float swim_energy = 1.0f; // energy per real second
  int water_layer = 1 << engine::Layers::kWater;
  int water_obstacle_layer = 1 << engine::Layers::kWaterObstacle;
  engine::Handle<engine::GameObject> swim_mesh_offset; // the child holding the mesh
  float swim_offset_y = -1.0f;
  bool swim_offset_camera = false;
  const engine::Template* swim_start_fx = nullptr;
  const engine::Template* swim_ongoing_fx = nullptr;
  std::string swim_start_audio;

  FK_REFLECT(PlayerCharacterSwim)
  FK_FIELD(swim_speed)
  FK_FIELD(swim_energy)
  FK_FIELD(water_layer)
  FK_FIELD(water_obstacle_layer)
  FK_FIELD(swim_mesh_offset)
  FK_FIELD(swim_offset_y)
  FK_FIELD(swim_offset_camera)
  FK_FIELD(swim_start_fx)
  FK_FIELD(swim_ongoing_fx)
  FK_FIELD(swim_start_audio)
  FK_REFLECT_END

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void StartSwim();
  void StopSwimming();
  bool IsSwimming() const { return is_swimming; }
  // The layers found under the character on the last physics step.
  const std::vector<int>& GetGroundLayers() const { return cground_layers; }

private:
  void ShowOngoing(bool shown);

  engine::Handle<PlayerCharacter> character;
  bool is_swimming = false;
  glm::vec3 swim_mesh_tpos{0.0f};
  std::vector<int> cground_layers;
  engine::Handle<engine::GameObject> swimming_fx;
};

} // namespace Furrowkin
