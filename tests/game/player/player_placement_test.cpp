// Where the bundled scenes put the player when they start: where the scene
// places it, at the exit it came in by, or where the loaded save left it,
// with the camera following at once.

#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "game/core/the_game.h"
#include "game/world/exit_zone.h"
#include "player_fixture.h"

namespace fk_player_test {
namespace {

using Furrowkin::PlayerCharacter;
using Furrowkin::PlayerData;

class PlacementTest : public PlayerWorldTest {
protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    engine::LogCapture quiet;
    engine::AssetDatabase::Load(FURROWKIN_CONTENT_DIR);
  }
  // Starts `scene` with the record saying how the player arrives.
  PlayerCharacter* Start(const std::string& scene, int entry_index, glm::vec3 saved = {}) {
    PlayerData* record = PlayerData::NewGame("placement");
    record->current_scene = scene;
    record->current_entry_index = entry_index;
    record->GetPlayerCharacter(0)->position = saved;
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow(scene));
    Frame();
    return PlayerCharacter::GetFirst();
  }
};

TEST_F(PlacementTest, ArrivingByAnExitStandsAtItsEntryFacingIn) {
  PlayerCharacter* player = Start("forest", 2);
  ASSERT_NE(player, nullptr);
  Furrowkin::ExitZone* exit = Furrowkin::ExitZone::GetIndex(2);
  ASSERT_NE(exit, nullptr);
  glm::vec3 expected = exit->transform().Position() + exit->entry_offset;
  EXPECT_LT(Flat(player->GetPosition(), expected), 0.05f);
  glm::vec3 in = glm::normalize(glm::vec3(exit->entry_offset.x, 0, exit->entry_offset.z));
  EXPECT_GT(glm::dot(player->GetFacing(), in), 0.99f);
  // The camera jumped along instead of sweeping over the wood.
  Furrowkin::TheCamera* camera = Furrowkin::TheCamera::Get();
  ASSERT_NE(camera, nullptr);
  EXPECT_LT(Flat(camera->GetTargetPos(), expected), 0.05f);
}

TEST_F(PlacementTest, ALoadedSaveStandsWhereItWasAndTheSceneDefaultIsKeptOtherwise) {
  PlayerCharacter* player = Start("farm", -1, {6, 0, -8});
  ASSERT_NE(player, nullptr);
  EXPECT_LT(Flat(player->GetPosition(), {6, 0, -8}), 0.05f);
  EXPECT_LT(Flat(Furrowkin::TheCamera::Get()->GetTargetPos(), {6, 0, -8}), 0.05f);

  engine::World::Get().Reset();
  PlayerData::Unload();
  player = Start("farm", 0, {6, 0, -8});
  ASSERT_NE(player, nullptr);
  EXPECT_LT(Flat(player->GetPosition(), {0, 0, -2}), 0.05f) << "where the farm puts the player";
}

TEST_F(PlacementTest, ASaveRemembersWhereThePlayerWalkedTo) {
  PlayerCharacter* player = Start("farm", 0);
  ASSERT_NE(player, nullptr);
  player->Teleport({3, 0, -6});
  Frames(3);
  ASSERT_TRUE(Furrowkin::TheGame::Get()->Save("placement"));
  EXPECT_EQ(PlayerData::Get()->current_entry_index, -1);
  EXPECT_LT(Flat(PlayerData::Get()->GetPlayerCharacter(0)->position, {3, 0, -6}), 0.05f);
}

} // namespace
} // namespace fk_player_test
