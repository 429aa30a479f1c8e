// A night in the bundled farm's house, in the shipped game: the farmer
// wakes on the doorstep with the farm in view, and the first click on the
// ground right after waking walks there.

#include "tests/game/feed_input.h"
#include "tests/game/shipped_game.h"

#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/render/camera.h"
#include "game/core/player_data.h"
#include "game/core/the_game.h"
#include "game/player/player_character.h"
#include "game/world/exit_zone.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace fk_test {
namespace {

namespace fs = std::filesystem;
using namespace Furrowkin;

class MorningTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / "furrowkin-farm-morning";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::SetDataFolder(dir_);
    engine::LogCapture quiet;
    engine::AssetDatabase::Load(FURROWKIN_CONTENT_DIR);
    auto feed = std::make_unique<FeedBackend>();
    feed_ = feed.get();
    game_ = std::make_unique<ShippedGameEngine>(std::move(feed));
    PlayerData::NewGame("morning");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("farm"));
    ShippedGameEngine::Frames(30);
  }
  void TearDown() override {
    game_.reset();
    PlayerData::Unload();
    fs::remove_all(dir_);
  }
  // A left click where the camera sees `world`: pressed one frame, released the next.
  void ClickWorld(glm::vec3 world) {
    std::optional<glm::vec2> screen = engine::Camera::MainWorldToScreen(world);
    ASSERT_TRUE(screen.has_value());
    glm::vec2 at = *screen;
    feed_->Next([at](engine::InputSink& s) {
      s.OnMouseMove(at);
      s.OnMouseButton(engine::MouseButton::Left, true);
    });
    ShippedGameEngine::Frames(1);
    feed_->Next([](engine::InputSink& s) { s.OnMouseButton(engine::MouseButton::Left, false); });
    ShippedGameEngine::Frames(1);
  }

  fs::path dir_;
  FeedBackend* feed_ = nullptr;
  std::unique_ptr<ShippedGameEngine> game_;
};

TEST_F(MorningTest, AFarmerWhoSleptInTheHouseWakesOnTheDoorstepAndWalksAtOnce) {
  const glm::vec3 bedside(-9.0f, 0.0f, 4.7f); // inside the house, by the bed
  const glm::vec3 house_front_z(0.0f, 0.0f, 1.0f);
  PlayerCharacter::Get(0)->Teleport(bedside);
  ShippedGameEngine::Frames(2);

  engine::Handle<TheGame> night(TheGame::Get());
  TheGame::Get()->TransitionToNextDay();
  for (int i = 0; i < 300 && night.Get(); ++i) ShippedGameEngine::Frames(1);
  ASSERT_FALSE(night.Get()) << "the farm reloads for the morning";
  ShippedGameEngine::Frames(1);
  EXPECT_EQ(PlayerData::Get()->day, 2);

  PlayerCharacter* farmer = PlayerCharacter::Get(0);
  ASSERT_NE(farmer, nullptr);
  ExitZone* doorstep = ExitZone::GetMorningEntry();
  ASSERT_NE(doorstep, nullptr) << "the farm says where a morning starts";
  EXPECT_LT(farmer->GetPosition().z, house_front_z.z) << "outside the house";
  EXPECT_LT(glm::distance(farmer->GetPosition(),
                          doorstep->transform().Position() + doorstep->entry_offset),
            1.2f);

  // The screen is still fading in from black: the click goes through.
  const glm::vec3 toward_the_farm(-4.0f, 0.0f, -1.5f);
  ClickWorld(toward_the_farm);
  EXPECT_TRUE(farmer->IsAutoMove()) << "the first click of the morning walks";
  ShippedGameEngine::Frames(180);
  EXPECT_LT(glm::distance(farmer->GetPosition(), toward_the_farm), 0.6f);
}

} // namespace
} // namespace fk_test
