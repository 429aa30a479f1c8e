// AnimalFigurePart: a still animal stands still, a moving one swings its
// diagonal legs against each other and bobs, eating dips the head, and a
// dead one lies on its side.

#include "game/creatures/animal_figure_part.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

#include <glm/gtc/matrix_access.hpp>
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
  }
  void TearDown() override { engine::World::Get().Reset(); }

  // Where a point one unit below the part's joint goes (a hoof).
  glm::vec3 Foot(AnimalPartRole role, double time) const {
    glm::vec3 hip(0.2f, 0.7f, 0.5f);
    glm::mat4 m = AnimalFigurePart::FigureMotion(role, hip, 30.0f, animator, time);
    return glm::vec3(m * glm::vec4(hip - glm::vec3(0, 0.7f, 0), 1.0f));
  }

  engine::Animator* animator = nullptr;
};

TEST_F(AnimalFigurePartTest, OnlyAMovingAnimalSwingsItsLegsDiagonalPairsOpposite) {
  for (double t : {0.1, 0.37, 0.8}) {
    EXPECT_NEAR(Foot(AnimalPartRole::LegFrontLeft, t).z, 0.5f, 0.001f) << "still at " << t;
  }
  animator->SetFloat("Speed", 0.8f); // what its Character reports while it walks
  const double t = 0.12;             // a quarter of a stride in
  float front_left = Foot(AnimalPartRole::LegFrontLeft, t).z - 0.5f;
  float front_right = Foot(AnimalPartRole::LegFrontRight, t).z - 0.5f;
  float back_right = Foot(AnimalPartRole::LegBackRight, t).z - 0.5f;
  EXPECT_GT(std::abs(front_left), 0.1f);
  EXPECT_NEAR(front_left, -front_right, 0.01f);
  EXPECT_NEAR(front_left, back_right, 0.01f);
  glm::mat4 body =
      AnimalFigurePart::FigureMotion(AnimalPartRole::Body, glm::vec3(0), 30.0f, animator, t);
  EXPECT_GT(body[3].y, 0.005f) << "the body bobs";
}

TEST_F(AnimalFigurePartTest, EatingDipsTheHeadAndDeathLaysTheBodyOnItsSide) {
  const glm::vec3 neck(0, 1.1f, 0.7f);
  const glm::vec3 nose = neck + glm::vec3(0, 0, 0.5f);
  auto nose_height = [&] {
    glm::mat4 head = AnimalFigurePart::FigureMotion(AnimalPartRole::Head, neck, 30.0f, animator,
                                                    engine::Time::TimeSinceStart());
    return glm::vec3(head * glm::vec4(nose, 1.0f)).y;
  };
  EXPECT_NEAR(nose_height(), nose.y, 0.001f);
  animator->SetTrigger("Eat");
  for (int i = 0; i < 60; ++i) engine::World::Get().Frame(1.0f / 60.0f); // halfway into the meal
  EXPECT_LT(nose_height(), nose.y - 0.25f) << "down to the food";

  animator->SetTrigger("Death");
  for (int i = 0; i < 60; ++i) engine::World::Get().Frame(1.0f / 60.0f);
  glm::mat4 body = AnimalFigurePart::FigureMotion(AnimalPartRole::Body, glm::vec3(0), 30.0f,
                                                  animator, engine::Time::TimeSinceStart());
  glm::vec3 up = glm::vec3(body * glm::vec4(0, 1, 0, 0));
  EXPECT_NEAR(std::abs(up.x), 1.0f, 0.01f) << "on its side";
}

} // namespace
} // namespace fk_creatures
