// The avatar's figure playing the clips of its rig: every state and trigger
// the avatar's animation parameters name plays its own clip, legs stride
// only while moving, the tool shows only while an action uses it, and sleep
// lays the figure down.

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/clip_motion.h"
#include "engine/render/model_clips.h"
#include "game/player/player_figure_part.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using Furrowkin::FigureRole;
using Furrowkin::PlayerFigurePart;

class FigureTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::World::Get().Reset();
    animator = engine::GameObject::Create("Figure")->AddComponent<engine::Animator>();
    clips = engine::ModelClips::Load("meshes/player/farmer_motion.gltf");
    ASSERT_TRUE(clips);
  }
  void TearDown() override { engine::World::Get().Reset(); }

  glm::vec3 Moved(FigureRole role, glm::vec3 point, double time) const {
    engine::ClipMotion motion(clips, PlayerFigurePart::NodeName(role), PlayerFigurePart::Rules());
    EXPECT_TRUE(motion.Valid());
    return glm::vec3(motion.NodeMotion(*animator, time) * glm::vec4(point, 1.0f));
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Frame(1.0f / 60.0f);
  }
  // The clips playing now: the base clip and the one-shot over it.
  std::pair<std::string, std::string> Playing() {
    const auto& blend = animator->Clips().Update(*animator, PlayerFigurePart::Rules(), *clips,
                                                 engine::Time::TimeSinceStart());
    auto name = [&](int clip) { return clip < 0 ? std::string() : clips->clips[clip].name; };
    return {name(blend.base), name(blend.shot)};
  }

  engine::Animator* animator = nullptr;
  std::shared_ptr<const engine::ClipSet> clips;
};

TEST_F(FigureTest, EachStateAndTriggerPlaysItsClip) {
  struct Case {
    std::vector<const char*> bools; // set true
    float move_z;
    const char* trigger;
    const char* base;
    const char* shot;
  };
  const Case cases[] = {
      {{}, 0.0f, nullptr, "idle", ""},
      {{"Move"}, 0.5f, nullptr, "walk", ""},
      {{"Move"}, 1.0f, nullptr, "run", ""},
      {{"Sleep"}, 0.0f, nullptr, "sleep", ""},
      {{"Ride"}, 0.0f, nullptr, "ride", ""},
      {{"Ride", "Move"}, 1.0f, nullptr, "ride_move", ""},
      {{"Swim", "Move"}, 1.0f, nullptr, "swim", ""},
      {{"Swim"}, 0.0f, nullptr, "swim_idle", ""},
      {{"Climb", "Move"}, 1.0f, nullptr, "climb", ""},
      {{"Climb"}, 0.0f, nullptr, "climb_idle", ""},
      {{"Fish"}, 0.0f, nullptr, "fish", ""},
      {{"Craft"}, 0.0f, nullptr, "craft", ""},
      {{}, 0.0f, "Attack", "idle", "attack"},
      {{"Move"}, 1.0f, "Take", "run", "take"},
      {{}, 0.0f, "Build", "idle", "build"},
      {{}, 0.0f, "Hoe", "idle", "hoe"},
      {{}, 0.0f, "Water", "idle", "water"},
      {{}, 0.0f, "Dig", "idle", "dig"},
      {{}, 0.0f, "Use", "idle", "use"},
      {{}, 0.0f, "Eat", "idle", "eat"},
      {{}, 0.0f, "Damaged", "idle", "damaged"},
      {{"Move"}, 1.0f, "Death", "run", "death"},
  };
  for (const Case& c : cases) {
    animator->Rebind();
    for (const char* b : {"Move", "Sleep", "Ride", "Swim", "Climb", "Fish", "Craft"})
      animator->SetBool(b, false);
    for (const char* b : c.bools) animator->SetBool(b, true);
    animator->SetFloat("MoveZ", c.move_z);
    if (c.trigger) animator->SetTrigger(c.trigger);
    Run(6);
    auto [base, shot] = Playing();
    EXPECT_EQ(base, c.base) << (c.trigger ? c.trigger : "");
    EXPECT_EQ(shot, c.shot) << (c.trigger ? c.trigger : "");
  }
}

TEST_F(FigureTest, LegsStrideOnlyWhileMovingAndTheToolShowsOnlyInAnAction) {
  glm::vec3 foot(-0.11f, 0.05f, 0.0f);
  float reach = 0.0f;
  for (double t = 0.0; t < 1.0; t += 0.05)
    reach = std::max(reach, std::fabs(Moved(FigureRole::LegLeft, foot, t).z));
  EXPECT_LT(reach, 0.01f) << "standing still, the feet stay under the hips";

  animator->SetBool("Move", true);
  animator->SetFloat("MoveZ", 1.0f);
  for (double t = 1.0; t < 2.0; t += 0.05)
    reach = std::max(reach, std::fabs(Moved(FigureRole::LegLeft, foot, t).z));
  EXPECT_GT(reach, 0.25f);

  glm::vec3 blade(0.31f, 0.64f, 0.78f);
  double now = engine::Time::TimeSinceStart();
  EXPECT_LT(glm::length(Moved(FigureRole::Tool, blade, now) - glm::vec3(0.31f, 1.27f, 0.0f)), 0.05f)
      << "put away at the shoulder between actions";
  animator->SetTrigger("Hoe");
  Run(20);
  glm::vec3 raised = Moved(FigureRole::Tool, blade, engine::Time::TimeSinceStart());
  EXPECT_GT(glm::length(raised - glm::vec3(0.31f, 1.27f, 0.0f)), 0.5f);
}

TEST_F(FigureTest, SleepLaysTheFigureDown) {
  glm::vec3 head(0.0f, 1.56f, 0.0f);
  EXPECT_NEAR(Moved(FigureRole::Head, head, 0.0).y, 1.56f, 0.05f);
  animator->SetBool("Sleep", true);
  Run(1);
  Moved(FigureRole::Head, head, engine::Time::TimeSinceStart()); // drawn: the fade starts
  Run(30);
  EXPECT_LT(Moved(FigureRole::Head, head, engine::Time::TimeSinceStart()).y, 0.5f);
}

} // namespace
