// The procedural figure read from the animation parameters: legs stride only
// while moving, the tool shows only during a swing, and sleep lays it down.

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/player/player_figure_part.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using Furrowkin::FigureRole;
using Furrowkin::PlayerFigurePart;

// Takes a point of the resting figure to where the animation puts it at `time`. The left leg turns
// about its hip and every other role about one shared pivot, so a new role that needs its own
// joint must be added here. The point gets w = 1 so that the matrix can shift it as well as turn
// it.
glm::vec3 Moved(FigureRole role, const engine::Animator& animator, glm::vec3 point, double time) {
  glm::vec3 pivot =
      role == FigureRole::LegLeft ? glm::vec3(-0.1f, 0.75f, 0.0f) : glm::vec3(0.3f, 1.25f, 0.0f);
  return glm::vec3(PlayerFigurePart::FigureMotion(role, pivot, &animator, time) *
                   glm::vec4(point, 1.0f));
}

// Needs no frames: the tests set animator parameters and ask for the motion at a chosen time. The
// world is reset before and after each test so that no figure is left behind.
class FigureTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::World::Get().Reset();
    animator = engine::GameObject::Create("Figure")->AddComponent<engine::Animator>();
  }
  void TearDown() override { engine::World::Get().Reset(); }
  engine::Animator* animator = nullptr;
};

TEST_F(FigureTest, LegsStrideOnlyWhileMoving) {
  glm::vec3 foot(-0.1f, 0.05f, 0.0f);
  float reach = 0.0f;
  // Samples one second in steps of 0.05 and keeps the largest swing forwards or back, because a
  // single sample could catch the leg as it passes the middle.
  for (double t = 0.0; t < 1.0; t += 0.05)
    reach = std::max(reach, std::fabs(Moved(FigureRole::LegLeft, *animator, foot, t).z));
  EXPECT_LT(reach, 0.01f) << "standing still, the feet stay under the hips";

  animator->SetBool("Move", true);
  animator->SetFloat("MoveZ", 1.0f);
  // `reach` carries over from the standing loop. That cannot help this check, as it was below 0.01
  // there and must now exceed 0.25.
  for (double t = 0.0; t < 1.0; t += 0.05)
    reach = std::max(reach, std::fabs(Moved(FigureRole::LegLeft, *animator, foot, t).z));
  EXPECT_GT(reach, 0.25f);
}

TEST_F(FigureTest, TheToolShowsOnlyWhileASwingRuns) {
  glm::vec3 blade(0.3f, 0.64f, 0.78f);
  // A hidden tool is shrunk to nothing, so even its blade point ends up at the origin.
  EXPECT_LT(glm::length(Moved(FigureRole::Tool, *animator, blade, 0.0)), 1e-6f)
      << "put away between actions";
  animator->SetTrigger("Hoe");
  // The time is still 0 and no frame has run, so the trigger alone is enough to bring the tool
  // out.
  glm::vec3 raised = Moved(FigureRole::Tool, *animator, blade, 0.0);
  EXPECT_GT(glm::length(raised), 0.5f);
}

TEST_F(FigureTest, SleepLaysTheFigureDown) {
  glm::vec3 head(0.0f, 1.56f, 0.0f);
  EXPECT_NEAR(Moved(FigureRole::Head, *animator, head, 0.0).y, 1.56f, 0.05f);
  animator->SetBool("Sleep", true);
  // Standing, the head point is at 1.56 m; lying down brings the same point below 0.5.
  EXPECT_LT(Moved(FigureRole::Head, *animator, head, 0.0).y, 0.5f);
}

} // namespace
