/*
 * Checks what a scene start sets up: the item and construction catalogues, the shared canvas,
 * audio and action selector objects, and the settings that code reads through static getters. Most
 * tests start small fixture scenes and count what exists afterwards. The last one loads the game's
 * real content and walks from the farm to the forest.
 */
#include "game_scene_fixture.h"

#include "engine/core/game_object.h"
#include "game/core/asset_data.h"
#include "game/core/scene_nav.h"
#include "game/core/unique_id.h"
#include "game/data/construction_data.h"
#include "game/data/item_data.h"

#include <set>
#include <string>
#include <vector>

namespace fk_test {
namespace {

using namespace Furrowkin;
using engine::GameObject;

class TheDataTest : public GameSceneTest {
protected:
  // The mobile flag outlives a scene, so the platform's own value is put back before a test that
  // switched it can affect the next one.
  void TearDown() override {
    TheGame::SetMobile(WebGLTool::isMobile());
    GameSceneTest::TearDown();
  }
  // Objects already marked for destruction can still be listed by the world, so they are left out
  // of the count.
  static int Count(const std::string& name) {
    int n = 0;
    for (GameObject* object : engine::World::Get().AllObjects())
      if (!object->IsDestroying() && object->name() == name) ++n;
    return n;
  }
};

// The catalogues are static and outlast a scene. If a scene start appended instead of refilling,
// the second scene would show 6 items and 4 constructions; coming back to the farm covers a scene
// seen before.
TEST_F(TheDataTest, EveryScenesRegistryRefillsTheCataloguesOnce) {
  for (const char* scene : {"farm", "forest", "farm"}) {
    SCOPED_TRACE(scene);
    StartScene(scene);
    EXPECT_EQ(ItemData::GetAll().size(), 3u);
    EXPECT_EQ(ConstructionData::GetAll().size(), 2u);
    EXPECT_NE(ItemData::Get("apple"), nullptr);
  }
}

TEST_F(TheDataTest, TheSharedObjectsAreCreatedOnlyWhenTheSceneLacksThem) {
  StartScene("farm");
  EXPECT_EQ(Count("UICanvas"), 1);
  EXPECT_EQ(Count("AudioManager"), 1);
  EXPECT_EQ(Count("ActionSelector"), 1);

  StartScene("furnished"); // its author placed all three
  EXPECT_EQ(Count("UICanvas"), 1);
  EXPECT_EQ(Count("AudioManager"), 1);
  EXPECT_EQ(Count("ActionSelector"), 1);

  // Set before the scene starts, because the choice between the two canvases is made during the
  // start.
  TheGame::SetMobile(true);
  StartScene("farm");
  EXPECT_EQ(Count("UICanvasTouch"), 1);
  EXPECT_EQ(Count("UICanvas"), 0);
}

TEST_F(TheDataTest, SettingsAreTheRegistrysOrDefaults) {
  EXPECT_EQ(TheData::Get(), nullptr);
  EXPECT_FLOAT_EQ(GameData::Get().start_day_time, 6.0f) << "defaults without a registry";
  EXPECT_TRUE(AssetData::Get().music_playlist.empty());

  StartScene("farm");
  // Written through the fixture and read back through the getter, which shows that both reach the
  // same settings object and not a copy.
  Settings().end_day_time = 21.0f;
  EXPECT_FLOAT_EQ(GameData::Get().end_day_time, 21.0f);
  EXPECT_EQ(AssetData::Get().music_playlist.size(), 2u);
}

TEST_F(TheDataTest, ScenesExistOnlyInTheBuildList) {
  EXPECT_TRUE(SceneNav::DoSceneExist("forest"));
  EXPECT_FALSE(SceneNav::DoSceneExist("Forest")) << "names are exact";
  EXPECT_FALSE(SceneNav::DoSceneExist("nowhere"));
  EXPECT_FALSE(SceneNav::DoSceneExist(""));
}

// The game's own content: the farm starts headless with its registry and
// controller, and the forest is reached from it.
TEST_F(TheDataTest, TheBundledFarmStartsAndLeadsToTheForest) {
  {
    engine::LogCapture quiet;
    engine::AssetDatabase::Load(FURROWKIN_CONTENT_DIR);
  }
  StartScene("farm");
  ASSERT_NE(TheData::Get(), nullptr);
  ASSERT_NE(TheGame::Get(), nullptr);
  EXPECT_NE(TheData::Get()->data, nullptr);
  EXPECT_NE(TheData::Get()->assets, nullptr);
  EXPECT_FALSE(AssetData::Get().music_playlist.empty());
  // Every identified object of the scene went through the Generate UID command.
  std::vector<UniqueID*> identified = GameObject::FindObjectsOfType<UniqueID>(true);
  // A set drops duplicates, so equal sizes below mean that no two objects share an id.
  std::set<std::string> ids;
  for (UniqueID* id : identified) {
    EXPECT_TRUE(id->HasUID()) << id->gameObject().name();
    ids.insert(id->unique_id);
  }
  EXPECT_EQ(ids.size(), identified.size());
  Game().TransitionToScene("forest", 0);
  // The change comes frames after the request, once the fade has run; without this wait the
  // current scene would still be the farm.
  ASSERT_TRUE(FramesUntilNextScene());
  EXPECT_EQ(SceneNav::GetCurrentScene(), "forest");
}

} // namespace
} // namespace fk_test
