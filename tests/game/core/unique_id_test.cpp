/*
 * Exercises the identifier component from several sides: random generation, the sub-identifiers
 * built from it, the values stored under them, and the lookup from identifier to object. Make
 * builds an object in code and gives it an identifier; Scene fetches a component that came with a
 * loaded scene. The tests share the save record and the lookup, so destroyed objects need a frame,
 * and a reload needs the record unloaded first, before the outcome is checked.
 */
#include "game_scene_fixture.h"

#include "engine/core/game_object.h"
#include "game/core/unique_id.h"

#include <set>
#include <string>

namespace fk_test {
namespace {

using namespace Furrowkin;
using engine::GameObject;

class UniqueIDTest : public GameSceneTest {
protected:
  static UniqueID* Make(const std::string& name, const std::string& uid) {
    GameObject* object = GameObject::Create(name);
    auto* id = object->AddComponent<UniqueID>();
    id->SetUID(uid);
    return id;
  }
  // Null when nothing is registered under the identifier, so a test asserts on it before using the
  // result.
  static UniqueID* Scene(const std::string& uid) {
    GameObject* object = UniqueID::GetByID(uid);
    return object ? object->GetComponent<UniqueID>() : nullptr;
  }
};

TEST_F(UniqueIDTest, GeneratedIdentifiersHaveElevenToSixteenCharactersOfTheAlphabet) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::set<size_t> lengths;
  std::set<char> seen;
  for (int i = 0; i < 3000; ++i) {
    // The upper bound is exclusive: 11 and 17 give lengths 11 to 16. With 3000 identifiers there
    // are at least 33000 characters for 62 symbols, over 500 of each on average, so a length or
    // symbol that never turns up points to the generator and not to chance.
    std::string id = UniqueID::GenerateUniqueID(11, 17);
    lengths.insert(id.size());
    for (char c : id) {
      ASSERT_NE(alphabet.find(c), std::string::npos) << id;
      seen.insert(c);
    }
  }
  EXPECT_EQ(lengths, (std::set<size_t>{11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(seen.size(), alphabet.size());
}

TEST_F(UniqueIDTest, SubIdentifiersFollowTheCurrentIdentifier) {
  UniqueID* id = Make("Plant", "A");
  EXPECT_EQ(id->GetSubUID("water"), "A_water");
  id->SetUID("B");
  EXPECT_EQ(id->GetSubUID("water"), "B_water") << "the cache is cleared by SetUID";

  UniqueID* unsaved = Make("Weed", "");
  EXPECT_EQ(unsaved->GetSubUID("water"), "");
  // Writing the field skips the cache clearing that SetUID does. The next line holds only if the
  // earlier call, made without an identifier, left no cached answer behind.
  unsaved->unique_id = "C"; // set without SetUID: nothing stale was cached
  EXPECT_EQ(unsaved->GetSubUID("water"), "C_water");
}

TEST_F(UniqueIDTest, CustomValuesLiveInTheRecordUnderSubIdentifiers) {
  StartScene("farm");
  UniqueID* plant = Make("Plant", "p1");
  plant->SetCustomInt("water", 2);
  plant->SetCustomFloat("grow_time", 30.5f);
  plant->SetCustomString("item", "carrot");
  EXPECT_EQ(Record().GetCustomInt("p1_water"), 2);
  EXPECT_TRUE(plant->HasCustomFloat("grow_time"));
  EXPECT_EQ(plant->GetCustomString("item"), "carrot");
  // This key has the same shape as the others, but the component never built it, so
  // RemoveAllSubUIDs has no knowledge of the tag.
  Record().SetCustomInt("p1_fruit", 1); // never asked for through the component

  plant->RemoveAllSubUIDs();
  EXPECT_FALSE(Record().HasCustomInt("p1_water"));
  EXPECT_FALSE(Record().HasCustomFloat("p1_grow_time"));
  EXPECT_FALSE(Record().HasCustomString("p1_item"));
  EXPECT_TRUE(Record().HasCustomInt("p1_fruit")) << "only tags asked for are removed";

  UniqueID* unsaved = Make("Weed", "");
  unsaved->SetCustomInt("water", 5);
  // Without an identifier there is no key of its own to write to. Storing the value anyway would
  // make all such objects share one entry.
  EXPECT_FALSE(Record().HasCustomInt(""));
  EXPECT_EQ(unsaved->GetCustomInt("water"), 0);
}

TEST_F(UniqueIDTest, TheLastRegistrationWins) {
  UniqueID* first = Make("First", "shared");
  UniqueID* second = Make("Second", "shared");
  EXPECT_EQ(UniqueID::GetByID("shared"), &second->gameObject());

  // The earlier holder going away leaves the later one registered.
  GameObject::Destroy(&first->gameObject());
  // The frame lets the destruction finish. An object that leaves must only drop the entry if it
  // still holds it; erasing by identifier alone would unregister the second object here.
  Frame();
  EXPECT_EQ(UniqueID::GetByID("shared"), &second->gameObject());

  // Changing the identifier moves the registration: the old key goes and the new one leads to the
  // same object.
  second->SetUID("moved");
  EXPECT_FALSE(UniqueID::HasID("shared"));
  EXPECT_TRUE(UniqueID::HasID("moved"));
  GameObject::Destroy(&second->gameObject());
  Frame();
  EXPECT_FALSE(UniqueID::HasID("moved"));
  EXPECT_EQ(UniqueID::GetByID("moved"), nullptr);
}

TEST_F(UniqueIDTest, HiddenObjectsStartHiddenAfterASaveAndReload) {
  StartScene("farm");
  ASSERT_NE(Scene("farm_well"), nullptr);
  Scene("farm_well")->Hide();
  EXPECT_FALSE(UniqueID::GetByID("farm_well")->ActiveSelf());
  ASSERT_TRUE(Game().Save("player"));
  // Dropping the record in memory forces the next scene start to read the hidden state from the
  // save.
  PlayerData::Unload();

  StartScene("farm");
  EXPECT_TRUE(Record().IsObjectHidden("farm_well")) << "read back from the save";
  ASSERT_NE(UniqueID::GetByID("farm_well"), nullptr);
  EXPECT_FALSE(UniqueID::GetByID("farm_well")->ActiveSelf());
  EXPECT_TRUE(UniqueID::GetByID("farm_scarecrow")->ActiveSelf());

  // The lookup must find inactive objects too, or a hidden one could not be shown again.
  Scene("farm_well")->Show();
  ASSERT_TRUE(Game().Save("player"));
  PlayerData::Unload();
  StartScene("farm");
  EXPECT_TRUE(UniqueID::GetByID("farm_well")->ActiveSelf());
}

TEST_F(UniqueIDTest, AnEmptyIdentifierIsReportedOnlyAtStartUp) {
  engine::LogCapture log;
  Make("Early", "");
  Frame();
  EXPECT_EQ(log.Count("UID is empty on Early. Make sure to generate UIDs with "
                      "Furrowkin->Generate UID"),
            1u);
  // Lets the start-up period pass, so the second object is created in a running game.
  Frames(10);
  Make("Late", "");
  Frame();
  EXPECT_FALSE(log.Contains("UID is empty on Late"));
}

TEST_F(UniqueIDTest, GenerateAllKeepsTheFirstHolderOfADuplicate) {
  UniqueID a, b, c;
  a.unique_id = "dup";
  b.unique_id = "dup";
  c.uid_prefix = "barn_";
  // The order of the list decides who keeps a duplicate: a comes before b, so b gets a new
  // identifier.
  UniqueID::GenerateAll({&a, &b, &c});
  EXPECT_EQ(a.unique_id, "dup");
  EXPECT_NE(b.unique_id, "dup");
  EXPECT_GE(b.unique_id.size(), 11u);
  EXPECT_EQ(c.unique_id.rfind("barn_", 0), 0u);
  EXPECT_NE(b.unique_id, c.unique_id);

  // b is left out of the list on purpose and must keep its identifier.
  UniqueID::ClearAll({&a, &c});
  EXPECT_EQ(a.unique_id, "");
  EXPECT_EQ(c.unique_id, "");
  EXPECT_FALSE(b.unique_id.empty());
}

} // namespace
} // namespace fk_test
