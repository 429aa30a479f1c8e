#include "game/player/player_figure_part.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/mesh_renderer.h"
#include "game/player/figure_motion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <memory>

namespace Furrowkin {

FK_COMPONENT(PlayerFigurePart)

namespace {

using figure::About;
using figure::Bump;
using figure::kPi;
using figure::Pitch;
using figure::Smooth;

// The action triggers that swing the right arm (the names the actions use).
constexpr const char* kSwingTriggers[] = {"Use", "Hoe", "Dig", "Water", "Attack", "Build"};
constexpr float kTakeTime = 0.5f;
constexpr double kDeathFallTime = 0.7; // seconds from standing to lying at death
constexpr glm::vec3 kHips{0.0f, 0.9f, 0.0f};
constexpr glm::vec3 kNeck{0.0f, 1.35f, 0.0f};

// The right arm's pitch through a swing, u from 0 to 1: raised over the
// head, struck down in front, back to rest. Negative pitch is forward.
float SwingPitch(float u) {
  if (u < 0.35f) return -165.0f * Smooth(u / 0.35f);
  if (u < 0.55f) return -165.0f + 135.0f * Smooth((u - 0.35f) / 0.2f);
  return -30.0f * (1.0f - Smooth((u - 0.55f) / 0.45f));
}

struct Pose {
  bool moving = false;
  float walk = 0.0f; // 0..1 of a full stride
  bool sleeping = false;
  float dying = -1.0f; // 0..1 through the fall at death, -1 while alive
  bool crafting = false;
  float swing = -1.0f; // 0..1 through an action swing, -1 when none
  float take = -1.0f;  // 0..1 through a pick-up, -1 when none
  double time = 0.0;
};

Pose ReadPose(const engine::Animator* animator, double time) {
  Pose pose;
  pose.time = time;
  if (!animator) return pose;
  pose.time = time * animator->speed;
  pose.moving = animator->GetBool("Move");
  float x = animator->GetFloat("MoveX"), z = animator->GetFloat("MoveZ");
  float speed = std::clamp(std::sqrt(x * x + z * z), 0.0f, 1.0f);
  // Without the speed parameters a moving figure strides fully.
  if (pose.moving) pose.walk = speed > 0.05f ? std::max(speed, 0.4f) : 1.0f;
  pose.sleeping = animator->GetBool("Sleep");
  pose.crafting = animator->GetBool("Craft");
  double since = 1e9;
  for (const char* trigger : kSwingTriggers)
    since = std::min(since, animator->TimeSinceTrigger(trigger));
  if (since < PlayerFigurePart::kSwingTime)
    pose.swing = static_cast<float>(since / PlayerFigurePart::kSwingTime);
  double death = animator->TimeSinceTrigger("Death");
  if (death < 1e6) pose.dying = static_cast<float>(std::min(death / kDeathFallTime, 1.0));
  double take = animator->TimeSinceTrigger("Take");
  if (take < kTakeTime) pose.take = static_cast<float>(take / kTakeTime);
  return pose;
}

// The motion of the whole figure: bob, lean, bend or lying down.
glm::mat4 BodyMotion(const Pose& pose) {
  float t = static_cast<float>(pose.time);
  if (pose.dying >= 0.0f) {
    // Falls backward and stays down.
    float u = pose.dying * pose.dying;
    return glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.16f * u, 0.9f * u)) *
           Pitch(-90.0f * u);
  }
  if (pose.sleeping) {
    // On its back, face up, slowly breathing.
    float breath = std::sin(t * 1.6f) * 0.01f;
    return glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.16f + breath, 0.9f)) * Pitch(-90.0f);
  }
  float stride = t * 2.0f * kPi * (1.4f + 0.6f * pose.walk);
  float bob =
      pose.moving ? std::fabs(std::sin(stride)) * 0.06f * pose.walk : std::sin(t * 2.2f) * 0.008f;
  glm::mat4 body = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, bob, 0.0f));
  float lean = pose.moving ? 7.0f * pose.walk : 0.0f;
  if (pose.take >= 0.0f) lean += 40.0f * Bump(pose.take);
  if (pose.swing >= 0.0f) lean += 10.0f * Bump(pose.swing);
  // Leaning forward is a positive pitch about the hips.
  return body * About(kHips, Pitch(lean));
}

float LimbPitch(FigureRole role, const Pose& pose) {
  if (pose.sleeping || pose.dying >= 0.0f) return 0.0f;
  float t = static_cast<float>(pose.time);
  float stride = std::sin(t * 2.0f * kPi * (0.7f + 0.3f * pose.walk));
  float idle = pose.moving ? 0.0f : std::sin(t * 1.7f) * 3.0f;
  switch (role) {
  case FigureRole::ArmLeft:
    if (pose.take >= 0.0f) return -50.0f * Bump(pose.take);
    return stride * 38.0f * pose.walk + idle;
  case FigureRole::ArmRight:
  case FigureRole::Tool:
    if (pose.swing >= 0.0f) return SwingPitch(pose.swing);
    if (pose.crafting) return -60.0f - 35.0f * std::fabs(std::sin(t * 7.0f));
    if (pose.take >= 0.0f) return -50.0f * Bump(pose.take);
    return -stride * 38.0f * pose.walk - idle;
  case FigureRole::LegLeft:
    return -stride * 34.0f * pose.walk;
  case FigureRole::LegRight:
    return stride * 34.0f * pose.walk;
  case FigureRole::Head:
  case FigureRole::Body:
    break;
  }
  return 0.0f;
}

// Draws its part where the figure's motion puts it.
class FigureMotionDriver final : public engine::ProceduralMotion {
public:
  FigureMotionDriver(FigureRole role, glm::vec3 pivot) : role_(role), pivot_(pivot) {}

  glm::mat4 Pose(const engine::Renderer& renderer, const engine::Animator* animator,
                 double time) override {
    if (!animator) return glm::mat4(1.0f);
    // The part's place in the figure's own space.
    glm::mat4 root = animator->transform().LocalToWorldMatrix();
    glm::mat4 part = renderer.transform().LocalToWorldMatrix();
    glm::mat4 local = glm::inverse(root) * part;
    return glm::inverse(local) * PlayerFigurePart::FigureMotion(role_, pivot_, animator, time) *
           local;
  }

private:
  FigureRole role_;
  glm::vec3 pivot_;
};

} // namespace

void PlayerFigurePart::Awake() {
  if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>())
    renderer->SetMotion(std::make_shared<FigureMotionDriver>(role, pivot));
}

glm::mat4 PlayerFigurePart::FigureMotion(FigureRole role, glm::vec3 pivot,
                                         const engine::Animator* animator, double time) {
  struct Pose pose = ReadPose(animator, time);
  glm::mat4 body = BodyMotion(pose);
  if (role == FigureRole::Tool && pose.swing < 0.0f && !pose.crafting)
    return glm::scale(glm::mat4(1.0f), glm::vec3(0.0f)); // put away between actions
  if (role == FigureRole::Head && !pose.sleeping) {
    float nod =
        pose.moving ? std::sin(static_cast<float>(pose.time) * 9.0f) * 2.5f * pose.walk : 0.0f;
    return body * About(kNeck, Pitch(nod));
  }
  if (role == FigureRole::Body || role == FigureRole::Head) return body;
  return body * About(pivot, Pitch(LimbPitch(role, pose)));
}

} // namespace Furrowkin
