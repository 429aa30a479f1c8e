#pragma once
// Small effects: points that are born, fly, fade and die, drawn as
// camera-facing quads (or streaks along their motion) in one draw per
// system, after the transparent objects. Presets give the game's stock
// effects: Rain (a box of falling streaks following its object), Hit (a
// burst of sparks), Build (a puff of dust), Gather (rising sparkles).
//
// The effect's own random sequence is seeded from the object, so effects
// never disturb the game's random numbers and repeat run to run.

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"
#include "engine/render/render_device.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Texture;

enum class ParticlePreset { Custom = 0, Rain = 1, Hit = 2, Build = 3, Gather = 4 };
FK_ENUM(ParticlePreset, Custom, Rain, Hit, Build, Gather)

class ParticleSystem : public Component {
public:
  // ---- settings ----
  ParticlePreset preset = ParticlePreset::Custom; // applied when created
  bool play_on_awake = true;
  bool looping = true;
  float duration = 1.0f; // seconds of emission per play (looping: per cycle)
  float rate = 10.0f;    // particles per second while emitting
  int burst = 0;         // particles at the start of each play
  int max_particles = 2000;
  float lifetime = 1.0f;
  float lifetime_random = 0.2f; // +- fraction
  float speed = 1.0f;
  float speed_random = 0.5f;             // +- fraction
  glm::vec3 direction{0.0f, 1.0f, 0.0f}; // in the object's space
  float spread = 30.0f;                  // cone half-angle, degrees (180: every way)
  glm::vec3 box{0.0f};                   // half-size of the birth box, object space
  glm::vec3 gravity{0.0f};               // acceleration, world space
  float drag = 0.0f;                     // fraction of speed lost per second
  float size = 0.1f;
  float size_end = 0.1f;
  glm::vec4 color{1.0f};
  glm::vec4 color_end{1.0f, 1.0f, 1.0f, 0.0f};
  bool stretch = false;         // streaks along the motion (rain)
  float stretch_length = 0.05f; // seconds of motion a streak spans
  bool additive = false;
  std::string texture; // image path; none: soft round dots

  FK_REFLECT(ParticleSystem)
  FK_FIELD(preset)
  FK_FIELD(play_on_awake)
  FK_FIELD(looping)
  FK_FIELD(duration)
  FK_FIELD(rate)
  FK_FIELD(burst)
  FK_FIELD(max_particles)
  FK_FIELD(lifetime)
  FK_FIELD(lifetime_random)
  FK_FIELD(speed)
  FK_FIELD(speed_random)
  FK_FIELD(direction)
  FK_FIELD(spread)
  FK_FIELD(box)
  FK_FIELD(gravity)
  FK_FIELD(drag)
  FK_FIELD(size)
  FK_FIELD(size_end)
  FK_FIELD(color)
  FK_FIELD(color_end)
  FK_FIELD(stretch)
  FK_FIELD(stretch_length)
  FK_FIELD(additive)
  FK_FIELD(texture)
  FK_REFLECT_END

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Sets the emission, flight and look to a stock effect's values (the
  // texture and play_on_awake stay); Custom changes nothing but `preset`.
  void ApplyPreset(ParticlePreset p);

  // ---- control ----
  void Play();
  // Stops emitting; living particles finish their flight.
  void Stop();
  void Clear();
  void Emit(int count);
  bool IsPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  size_t ParticleCount() const { return particles_.size(); }
  // Advances by `dt` seconds (Update does this with the frame time).
  void Simulate(float dt);

  // ---- for the renderer ----
  // Six vertices per particle, facing `camera`, farthest first.
  void BuildTriangles(const Camera& camera, std::vector<QuadVertex>& out) const;
  const Texture* DrawTexture() const;
  DrawState DrawSettings() const;
  static const std::vector<ParticleSystem*>& Active() { return active_.All(); }

private:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
  };
  float Random01();
  void Spawn();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float play_time_ = 0.0f;
  float emit_debt_ = 0.0f;
  uint64_t random_state_ = 0x9E3779B97F4A7C15ull;
  mutable std::shared_ptr<Texture> texture_;
  mutable std::string loaded_texture_;
  static inline InstanceList<ParticleSystem> active_;
};

} // namespace engine
