/*
 * Checks how experience and level numbers are turned into steps of a level track, including values
 * off either end. Only the level catalogue is loaded, after the asset database it draws on.
 */
#include "data_test_fixture.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace fk_test {
namespace {

using namespace Furrowkin;

// The fixture's farming track lists levels 3 (300 xp), 1 (0 xp), 2 (100 xp), in that order.
class LevelDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::LogCapture quiet;
    engine::AssetDatabase::Load(DataFixture("catalogue"));
    LevelData::Load("");
  }
};

TEST_F(LevelDataTest, LevelByXP) {
  // Pairs of experience and expected level around each threshold: 99 is still level 1, 100 reaches
  // 2, and 10000 stays at the top step.
  const std::pair<int, int> cases[] = {{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {10000, 3}};
  for (auto [xp, level] : cases) {
    const LevelData* step = LevelData::GetLevelByXP("farming", xp);
    ASSERT_NE(step, nullptr) << xp;
    EXPECT_EQ(step->level, level) << xp;
  }
}

TEST_F(LevelDataTest, ExperienceBelowEveryStepIsTheLowestStep) {
  EXPECT_EQ(LevelData::GetLevelByXP("farming", -1)->level, 1);
}

TEST_F(LevelDataTest, LevelsBeyondTheTrackAndMissingTracks) {
  EXPECT_EQ(LevelData::GetLevel("farming", 2)->xp_required, 100);
  // A level past the end gives the last step, whereas an unknown track gives null.
  EXPECT_EQ(LevelData::GetLevel("farming", 9)->level, 3);
  EXPECT_EQ(LevelData::GetMaxLevel("farming")->level, 3);
  EXPECT_EQ(LevelData::GetLevel("combat", 2)->level, 1); // a one-step track
  EXPECT_EQ(LevelData::GetMaxLevel("fishing"), nullptr);
  EXPECT_EQ(LevelData::GetLevel("fishing", 1), nullptr);
  EXPECT_EQ(LevelData::GetLevelByXP("fishing", 50), nullptr);
}

} // namespace
} // namespace fk_test
