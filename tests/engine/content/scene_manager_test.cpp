/*
 * Exercises scene loading against the "basic" content folder and against small folders written by
 * the tests themselves. A load is either requested, in which case the swap waits for the next
 * World frame, or done at once with LoadSceneNow; both end with the old objects gone and the new
 * scene's objects in the world. Tests then look objects up by name and read the Journal, where the
 * test components note their callbacks. The world, the asset database and the active scene are
 * shared global state, so each test relies on its fixture's SetUp and then loads what it needs.
 */
#include "content_test_types.h"

#include "engine/content/scene_manager.h"
#include "engine/core/transform.h"

#include <memory>

namespace fk_test {
namespace {

using engine::GameObject;
using engine::SceneManager;
using engine::World;

class SceneManagerTest : public ContentTest {
protected:
  void SetUp() override {
    ContentTest::SetUp();
    // This capture lasts only for SetUp, so a test that checks log lines has to open its own.
    engine::LogCapture quiet;
    engine::AssetDatabase::Load(TestContent("basic"));
  }
  static void Frame() { World::Get().Frame(1.0f / 60.0f); }
};

TEST_F(SceneManagerTest, LoadHappensAtTheFrameBoundary) {
  EXPECT_TRUE(SceneManager::LoadScene("meadow"));
  EXPECT_TRUE(SceneManager::IsLoadPending());
  // The request alone creates nothing. Objects appear only once Frame() reaches the point where
  // pending loads are carried out.
  EXPECT_EQ(World::Get().ObjectCount(), 0u);
  Frame();
  EXPECT_FALSE(SceneManager::IsLoadPending());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "meadow");
  EXPECT_EQ(SceneManager::ActiveSceneBuildIndex(), 0);
  EXPECT_NE(GameObject::Find("Sun"), nullptr);
  EXPECT_NE(GameObject::Find("Boss"), nullptr);
}

TEST_F(SceneManagerTest, InstancesTakeTheirOverrides) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("meadow"));
  GameObject* sun = GameObject::Find("Sun");
  GameObject* front = GameObject::Find("Front");
  GameObject* back = GameObject::Find("Back");
  ASSERT_TRUE(sun && front && back);
  EXPECT_EQ(front->transform().Position(), glm::vec3(10, 0, 0));
  auto* f = front->GetComponent<TestDoor>();
  EXPECT_FLOAT_EQ(f->open_angle, 120.0f);
  // Front's lamp field is overridden to point at a component on another root object, so it can be
  // resolved only when the scene's objects are all available.
  EXPECT_EQ(f->lamp.Get(), sun->GetComponent<TestLamp>()); // a reference across the scene
  EXPECT_EQ(f->parts[1].Get(), sun);
  // Only entry 1 of the list is overridden. Entry 0 still follows the template, but leads to
  // Front's own hinge.
  EXPECT_EQ(f->parts[0].Get(), f->hinge.Get()); // untouched entries keep the template's
  EXPECT_EQ(f->hinge->transform().LocalPosition(), glm::vec3(0, 1, 0));
  auto* front_lamp = front->transform().Find("Hinge/Lamp")->gameObject().GetComponent<TestLamp>();
  // This is the lamp nested inside Front, with an override of its own. It differs from the Sun's
  // lamp that the door now refers to.
  EXPECT_FLOAT_EQ(front_lamp->brightness, 7.0f);

  auto* b = back->GetComponent<TestDoor>();
  EXPECT_FLOAT_EQ(b->open_angle, 75.0f);
  // Back keeps the template's reference, so its lamp must be the one in its own tree: Lamp, then
  // Hinge, then Back.
  EXPECT_EQ(b->lamp->gameObject().transform().Parent()->Parent(), &back->transform());
  EXPECT_FLOAT_EQ(b->lamp->brightness, 3.0f);
}

TEST_F(SceneManagerTest, AwakeRunsInExecutionOrderThenFileOrder) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("meadow"));
  std::vector<std::string> awakes;
  // The journal holds other callbacks as well, such as Lamp.OnEnable, so the Awake lines are
  // picked out before the order is compared.
  for (const std::string& line : Journal())
    if (line.find(".Awake") != std::string::npos) awakes.push_back(line);
  EXPECT_EQ(awakes,
            (std::vector<std::string>{"First.Awake Boss", "Door.Awake Front", "Door.Awake Back",
                                      "Lamp.Awake Sun", "Lamp.Awake Lamp", "Lamp.Awake Lamp"}));
  // Awake saw the overridden values and references.
  auto* f = GameObject::Find("Front")->GetComponent<TestDoor>();
  // The door wakes before the Sun's lamp, yet already reads 5 from it. The template's lamp has 3
  // and Front's nested lamp has 7, so the value shows that the overridden reference was in place.
  EXPECT_FLOAT_EQ(f->lamp_brightness_at_awake, 5.0f);
}

TEST_F(SceneManagerTest, ALoadReplacesTheSceneAndKeepsSurvivors) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("meadow"));
  // Handles are used for the objects that the load destroys, since they turn empty where a raw
  // pointer would dangle.
  engine::Handle<GameObject> front = GameObject::Find("Front")->handle();
  GameObject* keeper = GameObject::Create("Keeper");
  GameObject* keeper_child = GameObject::Create("KeeperChild", &keeper->transform());
  // Only the parent is marked. The child survives because it hangs below it.
  SceneManager::DontDestroyOnLoad(keeper);
  engine::Handle<GameObject> made_at_run_time = GameObject::Create("Spawned")->handle();

  ASSERT_TRUE(SceneManager::LoadScene(1));
  Frame();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "cellar");
  EXPECT_EQ(SceneManager::ActiveSceneBuildIndex(), 1);
  EXPECT_TRUE(front.IsEmpty());
  EXPECT_TRUE(made_at_run_time.IsEmpty());
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_EQ(GameObject::Find("KeeperChild"), keeper_child);
  EXPECT_NE(GameObject::Find("Barrel"), nullptr);
  // Three objects remain: Keeper, KeeperChild and the cellar's Barrel.
  EXPECT_EQ(World::Get().ObjectCount(), 3u);

  // Survivors stay through a second load too.
  ASSERT_TRUE(SceneManager::LoadSceneNow("meadow"));
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_EQ(GameObject::Find("Barrel"), nullptr);
}

TEST_F(SceneManagerTest, AnUnknownSceneChangesNothing) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("meadow"));
  engine::Handle<GameObject> sun = GameObject::Find("Sun")->handle();
  engine::LogCapture log;
  EXPECT_FALSE(SceneManager::LoadScene("nowhere"));
  EXPECT_FALSE(SceneManager::LoadScene(7));
  EXPECT_FALSE(SceneManager::LoadSceneNow(""));
  EXPECT_TRUE(log.Contains("Scene \"nowhere\" does not exist"));
  EXPECT_TRUE(log.Contains("Scene with build index 7 does not exist"));
  // A frame is run to show that the refused requests left no load pending that would replace the
  // meadow now.
  Frame();
  EXPECT_FALSE(sun.IsEmpty());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "meadow");
  EXPECT_FALSE(SceneManager::SceneExists("nowhere"));
  EXPECT_FALSE(SceneManager::SceneExists("lamp")); // a template, not a scene
  EXPECT_TRUE(SceneManager::SceneExists("cellar"));
  EXPECT_EQ(SceneManager::BuildIndexOf("cellar"), 1);
  EXPECT_EQ(SceneManager::SceneNameAt(0), "meadow");
  EXPECT_EQ(SceneManager::SceneCountInBuild(), 2);
}

TEST_F(SceneManagerTest, ReloadMakesFreshObjectsAndTellsListeners) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("meadow"));
  engine::Handle<GameObject> old_front = GameObject::Find("Front")->handle();
  std::vector<std::string> heard;
  size_t awakes_when_heard = 0;
  SceneManager::SceneLoaded().AddListener([&](const std::string& name, int index) {
    heard.push_back(name + " " + std::to_string(index));
    awakes_when_heard = Journal().size();
  });
  // Lines from the first load would already satisfy the count below, so they are dropped before
  // the reload.
  Journal().clear();
  ASSERT_TRUE(SceneManager::ReloadScene());
  Frame();
  EXPECT_TRUE(old_front.IsEmpty());
  EXPECT_NE(GameObject::Find("Front"), nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"meadow 0"}));
  // The meadow has six Awake calls. The check is a lower bound because the journal records other
  // callbacks too.
  EXPECT_GE(awakes_when_heard, 6u); // after every Awake
  // The listener captures local variables by reference, so it must be gone before they go out of
  // scope.
  SceneManager::SceneLoaded().RemoveAllListeners();
}

TEST_F(SceneManagerTest, TheLastRequestOfAFrameWins) {
  ASSERT_TRUE(SceneManager::LoadScene("meadow"));
  ASSERT_TRUE(SceneManager::LoadScene("cellar"));
  Frame();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "cellar");
  // The meadow's doors write to the journal when they wake. No Door line means the replaced
  // request was never instantiated at all.
  for (const std::string& line : Journal()) EXPECT_EQ(line.find("Door"), std::string::npos);
}

TEST_F(ContentTest, BrokenPartsOfASceneDoNotStopIt) {
  TempContent content;
  content.Write("build.json", R"({"scenes": ["scenes/s", "scenes/missing", 5]})");
  content.Write("scenes/s.json", R"({
    "type": "Scene",
    "objects": [
      {"name": "A", "components": [{"type": "TestLamp", "brightness": true}]},
      {"template": "templates/gone", "name": "B"},
      {"name": "C", "components": [{"type": "TestDoor", "hinge": "Z/Y"}], "colour": 1},
      "D"
    ]
  })");
  engine::LogCapture log;
  engine::AssetDatabase::Load(content.path());
  const char* lines[] = {
      R"(scenes/s.json: objects[0].components[0].brightness: expected a number, got true)",
      R"(scenes/s.json: objects[1].template: no template "templates/gone")",
      R"(scenes/s.json: objects[2].components[0].hinge: no object "Z/Y")",
      R"(scenes/s.json: objects[2].colour: not an object property)",
      R"(scenes/s.json: objects[3]: expected an object, got "D")",
      R"(build.json: scenes[1]: no scene "scenes/missing")",
      R"(build.json: scenes[2]: expected a scene path, got 5)",
  };
  // Each message must appear exactly once, so a problem is neither lost nor reported again by a
  // later step of the load.
  for (const char* line : lines) EXPECT_EQ(log.Count(line), 1u) << line;
  ASSERT_TRUE(SceneManager::LoadSceneNow("s"));
  EXPECT_NE(GameObject::Find("A"), nullptr);
  EXPECT_NE(GameObject::Find("C"), nullptr);
  // A and C remain despite their bad fields. B has no template to build from and "D" is not an
  // object, so both are left out.
  EXPECT_EQ(World::Get().ObjectCount(), 2u);
  EXPECT_FALSE(SceneManager::SceneExists("missing"));
  EXPECT_FALSE(SceneManager::LoadScene("missing"));
}

// The bundled content's build list starts with a scene that loads.
TEST_F(ContentTest, BundledTestSceneLoads) {
  engine::AssetDatabase::Load(FURROWKIN_CONTENT_DIR);
  ASSERT_TRUE(SceneManager::SceneExists("test"));
  ASSERT_TRUE(SceneManager::LoadSceneNow("test"));
  GameObject* b = GameObject::Find("Marker B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->transform().Find("Flag")->LocalScale(), glm::vec3(0.6f, 0.3f, 0.02f));
  EXPECT_FALSE(b->transform().Find("Post")->gameObject().ActiveSelf());
  EXPECT_NE(GameObject::Find("Marker A"), nullptr);
}

} // namespace
} // namespace fk_test
