#include "engine/render/particle_system.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numeric>

namespace engine {

FK_COMPONENT(ParticleSystem)
namespace {

// A soft round dot, the default particle picture.
std::shared_ptr<Texture> DotTexture() {
  static std::shared_ptr<Texture> dot = [] {
    Image image;
    image.width = image.height = 32;
    image.pixels.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        float dx = (x + 0.5f) / 16.0f - 1.0f, dy = (y + 0.5f) / 16.0f - 1.0f;
        float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        uint8_t* p = &image.pixels[size_t(y * 32 + x) * 4];
        p[0] = p[1] = p[2] = 255;
        // Doubling the falloff keeps the inner half of the radius solid and fades only the outer
        // half: at distance 0.75, a is 0.25 and the stored alpha 127.
        p[3] = static_cast<uint8_t>(std::min(255.0f, a * 2.0f * 255.0f));
      }
    auto t = std::make_shared<Texture>(std::move(image), "ParticleDot");
    t->wrap = TextureWrap::Clamp;
    return t;
  }();
  return dot;
}

// The stock effects. A preset sets all of these; the texture, whether it
// plays on awake and (for effects without streaks) the streak length stay
// as the content set them.
struct PresetSettings {
  ParticlePreset preset;
  bool looping;
  float duration, rate;
  int burst, max_particles;
  float lifetime, lifetime_random, speed, speed_random;
  glm::vec3 direction;
  float spread;
  glm::vec3 box, gravity;
  float drag, size, size_end;
  glm::vec4 color, color_end;
  bool stretch;
  float stretch_length;
  bool additive;
};

// One row a preset, kept as rows (the formatter would put a field a line).
// clang-format off
const PresetSettings kPresets[] = {
    // A box of falling streaks that follows its object.
    {.preset = ParticlePreset::Rain,
     .looping = true, .duration = 1.0f, .rate = 900.0f, .burst = 0, .max_particles = 3000,
     .lifetime = 1.1f, .lifetime_random = 0.1f, .speed = 16.0f, .speed_random = 0.1f,
     .direction = {0.05f, -1.0f, 0.0f}, .spread = 2.0f, .box = {15.0f, 0.0f, 15.0f},
     .gravity = {0.0f, 0.0f, 0.0f}, .drag = 0.0f,
     .size = 0.025f, .size_end = 0.025f,
     .color = {0.72f, 0.78f, 0.9f, 0.55f}, .color_end = {0.72f, 0.78f, 0.9f, 0.45f},
     .stretch = true, .stretch_length = 0.03f, .additive = false},
    // A burst of sparks.
    {.preset = ParticlePreset::Hit,
     .looping = false, .duration = 0.1f, .rate = 0.0f, .burst = 18, .max_particles = 64,
     .lifetime = 0.35f, .lifetime_random = 0.3f, .speed = 3.5f, .speed_random = 0.5f,
     .direction = {0.0f, 1.0f, 0.0f}, .spread = 180.0f, .box = {0.05f, 0.05f, 0.05f},
     .gravity = {0.0f, -6.0f, 0.0f}, .drag = 2.0f,
     .size = 0.09f, .size_end = 0.02f,
     .color = {1.0f, 0.92f, 0.6f, 1.0f}, .color_end = {1.0f, 0.35f, 0.1f, 0.0f},
     .stretch = false, .stretch_length = 0.0f, .additive = true},
    // A puff of dust.
    {.preset = ParticlePreset::Build,
     .looping = false, .duration = 0.3f, .rate = 60.0f, .burst = 24, .max_particles = 128,
     .lifetime = 0.9f, .lifetime_random = 0.3f, .speed = 1.4f, .speed_random = 0.5f,
     .direction = {0.0f, 1.0f, 0.0f}, .spread = 75.0f, .box = {0.6f, 0.05f, 0.6f},
     .gravity = {0.0f, -0.6f, 0.0f}, .drag = 1.5f,
     .size = 0.18f, .size_end = 0.45f,
     .color = {0.78f, 0.7f, 0.56f, 0.75f}, .color_end = {0.78f, 0.7f, 0.56f, 0.0f},
     .stretch = false, .stretch_length = 0.0f, .additive = false},
    // Rising sparkles.
    {.preset = ParticlePreset::Gather,
     .looping = false, .duration = 0.2f, .rate = 40.0f, .burst = 10, .max_particles = 64,
     .lifetime = 0.7f, .lifetime_random = 0.3f, .speed = 1.8f, .speed_random = 0.4f,
     .direction = {0.0f, 1.0f, 0.0f}, .spread = 35.0f, .box = {0.25f, 0.1f, 0.25f},
     .gravity = {0.0f, 1.0f, 0.0f}, .drag = 1.0f,
     .size = 0.08f, .size_end = 0.03f,
     .color = {1.0f, 1.0f, 0.65f, 1.0f}, .color_end = {0.55f, 1.0f, 0.45f, 0.0f},
     .stretch = false, .stretch_length = 0.0f, .additive = true},
};
// clang-format on

} // namespace

void ParticleSystem::Awake() {
  random_state_ ^= gameObject().creation_sequence() * 0xBF58476D1CE4E5B9ull + 1;
  if (preset != ParticlePreset::Custom) ApplyPreset(preset);
}

void ParticleSystem::OnEnable() {
  active_.Add(this);
  // A system disabled in mid-play still has playing_ set, so it carries on from its old time
  // instead of starting over with a new burst.
  if (play_on_awake && !playing_) Play();
}

void ParticleSystem::OnDisable() {
  active_.Remove(this);
}

void ParticleSystem::Update() {
  Simulate(Time::DeltaTime());
}

void ParticleSystem::ApplyPreset(ParticlePreset p) {
  preset = p;
  const auto found = std::find_if(std::begin(kPresets), std::end(kPresets),
                                  [p](const PresetSettings& s) { return s.preset == p; });
  if (found == std::end(kPresets)) return; // Custom: the settings stay as they are
  const PresetSettings& s = *found;
  looping = s.looping;
  duration = s.duration;
  rate = s.rate;
  burst = s.burst;
  max_particles = s.max_particles;
  lifetime = s.lifetime;
  lifetime_random = s.lifetime_random;
  speed = s.speed;
  speed_random = s.speed_random;
  direction = s.direction;
  spread = s.spread;
  box = s.box;
  gravity = s.gravity;
  drag = s.drag;
  size = s.size;
  size_end = s.size_end;
  color = s.color;
  color_end = s.color_end;
  stretch = s.stretch;
  if (s.stretch) stretch_length = s.stretch_length;
  additive = s.additive;
}

// Restarts the clock and gives the burst at once; particles from an earlier play live on.
void ParticleSystem::Play() {
  playing_ = true;
  play_time_ = 0.0f;
  emit_debt_ = 0.0f;
  Emit(burst);
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

float ParticleSystem::Random01() {
  // splitmix64: small, fast and the same everywhere.
  uint64_t z = (random_state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so the result runs from 0 up to, but never reaching, 1.
  return float(z >> 40) / float(1ull << 24);
}

void ParticleSystem::Spawn() {
  if (int(particles_.size()) >= max_particles) return;
  const Transform& t = transform();
  glm::vec3 local(box.x * (Random01() * 2.0f - 1.0f), box.y * (Random01() * 2.0f - 1.0f),
                  box.z * (Random01() * 2.0f - 1.0f));
  glm::vec3 pos = t.TransformPoint(local);
  // A direction inside the cone around `direction`.
  glm::vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : mathf::kUp;
  float cos_max = std::cos(std::clamp(spread, 0.0f, 180.0f) * mathf::kDeg2Rad);
  // Picking the cosine evenly, not the angle, spreads directions evenly over the cone's cap. With
  // spread 60, cos_max is 0.5 and a draw of 0.5 gives 0.75, about 41 degrees.
  float cos_t = 1.0f - Random01() * (1.0f - cos_max);
  float sin_t = std::sqrt(std::max(0.0f, 1.0f - cos_t * cos_t));
  float phi = Random01() * 2.0f * mathf::kPi;
  // The helper must not be parallel to axis, or the cross product is zero and normalize divides by
  // zero.
  glm::vec3 helper = std::fabs(axis.y) < 0.9f ? mathf::kUp : mathf::kRight;
  glm::vec3 u = glm::normalize(glm::cross(helper, axis));
  glm::vec3 v = glm::cross(axis, u);
  glm::vec3 dir = axis * cos_t + (u * std::cos(phi) + v * std::sin(phi)) * sin_t;
  dir = t.TransformDirection(dir);
  float s = speed * (1.0f + speed_random * (Random01() * 2.0f - 1.0f));
  // The floor keeps the lifetime above zero, as BuildTriangles divides by it.
  float life = std::max(0.01f, lifetime * (1.0f + lifetime_random * (Random01() * 2.0f - 1.0f)));
  particles_.push_back(Particle{pos, dir * s, 0.0f, life});
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  if (playing_) {
    play_time_ += dt;
    // Fractions of a particle carry over. At rate 10 and dt 0.016 each step adds 0.16; the seventh
    // reaches 1.12, emits one and keeps 0.12.
    emit_debt_ += rate * dt;
    int n = static_cast<int>(emit_debt_);
    emit_debt_ -= float(n);
    Emit(n);
    if (play_time_ >= duration) {
      if (looping) {
        // Keeps the overshoot so cycles don't drift; the burst isn't repeated here, only by Play.
        // The lower bound avoids fmod by zero.
        play_time_ = std::fmod(play_time_, std::max(duration, 0.001f));
      } else {
        playing_ = false;
      }
    }
  }
  // Clamped so that a long step stops a particle instead of reversing it.
  float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity * keep + gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

const Texture* ParticleSystem::DrawTexture() const {
  // The path is noted before loading, so a load that returns nothing isn't tried again until the
  // path changes; the dot is drawn meanwhile.
  if (texture != loaded_texture_) {
    loaded_texture_ = texture;
    texture_ = texture.empty() ? nullptr : Texture::Load(texture);
  }
  return texture_ ? texture_.get() : DotTexture().get();
}

DrawState ParticleSystem::DrawSettings() const {
  DrawState s;
  s.src_blend = 5;                 // source alpha
  s.dst_blend = additive ? 1 : 10; // one / one minus source alpha
  s.depth_write = false;
  s.lit = false;
  s.receive_shadows = false;
  s.double_sided = true;
  return s;
}

void ParticleSystem::BuildTriangles(const Camera& camera, std::vector<QuadVertex>& out) const {
  const Transform& ct = camera.transform();
  glm::vec3 eye = ct.Position(), right = ct.Right(), up = ct.Up(), forward = ct.Forward();
  std::vector<size_t> order(particles_.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::vector<float> depth(particles_.size());
  for (size_t i = 0; i < particles_.size(); ++i)
    depth[i] = glm::dot(particles_[i].position - eye, forward);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth[a] > depth[b]; });
  out.reserve(out.size() + particles_.size() * 6);
  for (size_t i : order) {
    const Particle& p = particles_[i];
    if (depth[i] <= 0.0f) continue;
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float s = (size + (size_end - size) * t) * 0.5f;
    glm::vec4 c = color + (color_end - color) * t;
    glm::vec3 axis_u, axis_v;
    if (stretch && glm::length(p.velocity) > 1e-4f) {
      // Half the streak on each side of the particle: 16 m/s over 0.03 s is 0.48 m, so 0.24 m each
      // way.
      glm::vec3 along = p.velocity * stretch_length * 0.5f;
      // The width runs across both the motion and the line of sight, so a streak shows its broad
      // side. Flying straight at or away from the eye the cross product vanishes, and the camera's
      // right is used.
      glm::vec3 side = glm::cross(glm::normalize(p.velocity), glm::normalize(p.position - eye));
      side = glm::length(side) > 1e-5f ? glm::normalize(side) * s : right * s;
      axis_u = side;
      axis_v = along;
    } else {
      axis_u = right * s;
      axis_v = up * s;
    }
    QuadVertex v0{p.position - axis_u - axis_v, {0, 0}, c};
    QuadVertex v1{p.position + axis_u - axis_v, {1, 0}, c};
    QuadVertex v2{p.position + axis_u + axis_v, {1, 1}, c};
    QuadVertex v3{p.position - axis_u + axis_v, {0, 1}, c};
    out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
  }
}

} // namespace engine
