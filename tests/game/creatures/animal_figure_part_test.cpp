// AnimalFigurePart with the cow's own clips: a still cow stands still, a
// moving one swings its diagonal legs against each other and bobs, eating
// dips the head, and a dead one lies on its side.

#include "game/creatures/animal_figure_part.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/clip_motion.h"
#include "engine/render/model_clips.h"

#include <gtest/gtest.h>

namespace fk_creatures {
namespace {

using Furrowkin::AnimalFigurePart;
using Furrowkin::AnimalPartRole;

class AnimalFigurePartTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::World::Get().Reset();
    animator = engine::GameObject::Create("Cow")->AddComponent<engine::Animator>();
    clips = engine::ModelClips::Load("meshes/animals/cow_motion.gltf");
    ASSERT_TRUE(clips);
  }
  void TearDown() override { engine::World::Get().Reset(); }

  glm::mat4 Motion(AnimalPartRole role, double time) const {
    engine::ClipMotion motion(clips, AnimalFigurePart::NodeName(role), AnimalFigurePart::Rules());
    EXPECT_TRUE(motion.Valid());
    return motion.NodeMotion(*animator, time);
  }
  // Where the hoof of a leg goes (half a metre under its hip).
  glm::vec3 Hoof(AnimalPartRole role, double time) const {
    int node = clips->FindNode(AnimalFigurePart::NodeName(role));
    glm::vec3 hip = clips->nodes[size_t(node)].rest.translation;
    return glm::vec3(Motion(role, time) * glm::vec4(hip - glm::vec3(0, 0.5f, 0), 1.0f)) - hip;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Frame(1.0f / 60.0f);
  }

  engine::Animator* animator = nullptr;
  std::shared_ptr<const engine::ClipSet> clips;
};

TEST_F(AnimalFigurePartTest, OnlyAMovingCowSwingsItsLegsDiagonalPairsOpposite) {
  for (double t : {0.1, 0.37, 0.8})
    EXPECT_NEAR(Hoof(AnimalPartRole::LegFrontLeft, t).z, 0.0f, 0.001f) << "still at " << t;
  animator->SetFloat("Speed", 0.8f); // what its Character reports while it walks
  // Past the cross-fade into the walk, a quarter of a stride in.
  const double start = 10.0;
  Motion(AnimalPartRole::Body, start);
  const double t = start + 1.125;
  float front_left = Hoof(AnimalPartRole::LegFrontLeft, t).z;
  float front_right = Hoof(AnimalPartRole::LegFrontRight, t).z;
  float back_right = Hoof(AnimalPartRole::LegBackRight, t).z;
  EXPECT_GT(std::abs(front_left), 0.1f);
  EXPECT_NEAR(front_left, -front_right, 0.01f);
  EXPECT_NEAR(front_left, back_right, 0.01f);
  EXPECT_GT(Motion(AnimalPartRole::Body, t)[3].y, 0.005f) << "the body bobs";
}

TEST_F(AnimalFigurePartTest, EatingDipsTheHeadAndDeathLaysTheBodyOnItsSide) {
  int node = clips->FindNode("Head");
  glm::vec3 neck = clips->nodes[size_t(node)].rest.translation;
  const glm::vec3 nose = neck + glm::vec3(0, 0, 0.5f);
  auto nose_height = [&] {
    glm::mat4 head = Motion(AnimalPartRole::Head, engine::Time::TimeSinceStart());
    return glm::vec3(head * glm::vec4(nose, 1.0f)).y;
  };
  EXPECT_NEAR(nose_height(), nose.y, 0.01f);
  animator->SetTrigger("Eat");
  Run(60); // halfway into the meal
  EXPECT_LT(nose_height(), nose.y - 0.25f) << "down to the food";

  animator->SetTrigger("Death");
  Run(60);
  glm::mat4 body = Motion(AnimalPartRole::Body, engine::Time::TimeSinceStart());
  glm::vec3 up = glm::vec3(body * glm::vec4(0, 1, 0, 0));
  EXPECT_NEAR(std::abs(up.x), 1.0f, 0.01f) << "on its side";
  Run(120);
  body = Motion(AnimalPartRole::Body, engine::Time::TimeSinceStart());
  EXPECT_NEAR(std::abs(glm::vec3(body * glm::vec4(0, 1, 0, 0)).x), 1.0f, 0.01f) << "and stays";
}

} // namespace
} // namespace fk_creatures
