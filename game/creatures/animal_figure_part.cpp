#include "game/creatures/animal_figure_part.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/render/mesh_renderer.h"
#include "game/player/figure_motion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <memory>

namespace Furrowkin {

FK_COMPONENT(AnimalFigurePart)

namespace {

using figure::About;
using figure::Bump;
using figure::kPi;
using figure::Pitch;
using figure::Rotate;
using figure::Smooth;

constexpr float kEatTime = 2.0f;    // as long as a meal
constexpr float kAttackTime = 0.6f; // a lunge
constexpr float kFlinchTime = 0.35f;
constexpr float kFallTime = 0.6f; // falling over at death

struct Pose {
  float walk = 0.0f; // 0 standing, 1 walking, up to 1.6 running
  float eat = -1.0f; // 0..1 through a meal, -1 when none
  float attack = -1.0f;
  float flinch = -1.0f;
  float death = -1.0f; // 0..1 while falling, 1 once down
  float time = 0.0f;
};

float Phase(double since, float length) {
  return since < length ? static_cast<float>(since / length) : -1.0f;
}

Pose ReadPose(const engine::Animator* animator, double time) {
  Pose pose;
  pose.time = static_cast<float>(time);
  if (!animator) return pose;
  pose.time = static_cast<float>(time * animator->speed);
  bool moving = animator->GetBool("Move") || animator->GetFloat("Speed") > 0.1f;
  if (moving) pose.walk = animator->GetBool("Run") ? 1.6f : 1.0f;
  pose.eat = Phase(animator->TimeSinceTrigger("Eat"), kEatTime);
  pose.attack = Phase(animator->TimeSinceTrigger("Attack"), kAttackTime);
  pose.flinch = Phase(animator->TimeSinceTrigger("Damaged"), kFlinchTime);
  double since_death = animator->TimeSinceTrigger("Death");
  if (since_death < 1e8) pose.death = std::min(1.0f, static_cast<float>(since_death / kFallTime));
  return pose;
}

// Strides per second: a quicker beat when running.
float Cadence(const Pose& pose) {
  return pose.walk > 1.2f ? 3.2f : 2.0f;
}

glm::mat4 BodyMotion(const Pose& pose) {
  float t = pose.time;
  glm::mat4 body(1.0f);
  if (pose.death >= 0.0f) {
    // Over onto its side.
    float roll = 90.0f * Smooth(pose.death);
    return glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 0.0f)) *
           Rotate(roll, glm::vec3(0.0f, 0.0f, 1.0f));
  }
  float beat = t * 2.0f * kPi * Cadence(pose);
  float bob = pose.walk > 0.0f ? std::fabs(std::sin(beat)) * 0.035f * pose.walk
                               : std::sin(t * 1.8f) * 0.005f;
  body = glm::translate(body, glm::vec3(0.0f, bob, 0.0f));
  if (pose.attack >= 0.0f)
    body = glm::translate(body, glm::vec3(0.0f, 0.0f, 0.25f * Bump(pose.attack)));
  if (pose.flinch >= 0.0f)
    body = glm::translate(body, glm::vec3(0.0f, 0.0f, -0.1f * Bump(pose.flinch)));
  // A walking body rocks a little from side to side.
  float sway = pose.walk > 0.0f ? std::sin(beat) * 2.0f * pose.walk : 0.0f;
  return body * Rotate(sway, glm::vec3(0.0f, 0.0f, 1.0f));
}

float LegPitch(AnimalPartRole role, const Pose& pose, float stride) {
  if (pose.death >= 0.0f || pose.walk <= 0.0f) return 0.0f;
  float swing =
      std::sin(pose.time * 2.0f * kPi * Cadence(pose)) * stride * std::min(pose.walk, 1.3f);
  // Diagonal pairs move together: front left with back right.
  bool first = role == AnimalPartRole::LegFrontLeft || role == AnimalPartRole::LegBackRight;
  return first ? swing : -swing;
}

class AnimalMotionDriver final : public engine::ProceduralMotion {
public:
  AnimalMotionDriver(AnimalPartRole role, float stride) : role_(role), stride_(stride) {}

  glm::mat4 Pose(const engine::Renderer& renderer, const engine::Animator* animator,
                 double time) override {
    if (!animator) return glm::mat4(1.0f);
    glm::mat4 root = animator->transform().LocalToWorldMatrix();
    glm::mat4 part = renderer.transform().LocalToWorldMatrix();
    glm::mat4 local = glm::inverse(root) * part;
    glm::vec3 pivot(local[3]);
    return glm::inverse(local) *
           AnimalFigurePart::FigureMotion(role_, pivot, stride_, animator, time) * local;
  }

private:
  AnimalPartRole role_;
  float stride_;
};

} // namespace

void AnimalFigurePart::Awake() {
  if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>())
    renderer->SetMotion(std::make_shared<AnimalMotionDriver>(role, stride));
}

glm::mat4 AnimalFigurePart::FigureMotion(AnimalPartRole role, glm::vec3 pivot, float stride,
                                         const engine::Animator* animator, double time) {
  struct Pose pose = ReadPose(animator, time);
  glm::mat4 body = BodyMotion(pose);
  switch (role) {
  case AnimalPartRole::Body:
    return body;
  case AnimalPartRole::Head: {
    float pitch = 0.0f;
    if (pose.death < 0.0f) {
      if (pose.walk > 0.0f) pitch = std::sin(pose.time * 4.0f * kPi * Cadence(pose)) * 4.0f;
      // Down to the food, a few pecks or bites, and up again.
      if (pose.eat >= 0.0f)
        pitch = 55.0f * Bump(pose.eat) * (0.85f + 0.15f * std::sin(pose.time * 14.0f));
      if (pose.attack >= 0.0f) pitch += 20.0f * Bump(pose.attack);
    }
    return body * About(pivot, Pitch(pitch));
  }
  case AnimalPartRole::LegFrontLeft:
  case AnimalPartRole::LegFrontRight:
  case AnimalPartRole::LegBackLeft:
  case AnimalPartRole::LegBackRight:
    return body * About(pivot, Pitch(LegPitch(role, pose, stride)));
  case AnimalPartRole::Tail: {
    float wag =
        pose.death >= 0.0f ? 0.0f : std::sin(pose.time * (pose.walk > 0.0f ? 9.0f : 3.0f)) * 15.0f;
    return body * About(pivot, Rotate(wag, glm::vec3(0.0f, 1.0f, 0.0f)));
  }
  case AnimalPartRole::WingLeft:
  case AnimalPartRole::WingRight: {
    float side = role == AnimalPartRole::WingLeft ? 1.0f : -1.0f;
    float flap = 0.0f;
    if (pose.death < 0.0f) {
      flap =
          pose.walk > 0.0f ? (std::sin(pose.time * 2.0f * kPi * 2.5f) * 0.5f + 0.5f) * 50.0f : 0.0f;
      if (pose.flinch >= 0.0f) flap = std::max(flap, 60.0f * Bump(pose.flinch));
    }
    return body * About(pivot, Rotate(flap * side, glm::vec3(0.0f, 0.0f, 1.0f)));
  }
  }
  return body;
}

} // namespace Furrowkin
