// The controller re-creates creatures, spawned objects and regrowth from the
// record: a saved cow comes back once however often the game is reloaded,
// with its meals and products; a spawner keeps to its maximum; a regrowth
// whose time is over grows once in its own scene.

#include "game/creatures/creature_fixture.h"

#include "engine/core/random.h"
#include "game/core/the_game.h"
#include "game/core/unique_id.h"
#include "game/creatures/animal_livestock.h"
#include "game/creatures/regrowth.h"
#include "game/creatures/spawnable.h"
#include "game/creatures/spawner.h"
#include "game/data/spawn_data.h"
#include "game/world/destructible.h"

#include <gtest/gtest.h>
#include <string>

namespace fk_creatures {
namespace {

using namespace Furrowkin;

class CreatureRestoreTest : public CreatureTest {
protected:
  static int CountWithUID(const std::string& uid) {
    int n = 0;
    for (const Character* c : Character::GetAll())
      if (c->GetUID() == uid) ++n;
    return n;
  }
};

TEST_F(CreatureRestoreTest, ASavedCowComesBackOnceAfterTwoReloadsWithItsMealsAndProducts) {
  SetTotalTime(3.0f);
  Character* cow = Character::Create(Kind("milker"), glm::vec3(4, 0, 2));
  ASSERT_NE(cow, nullptr);
  Frame(kStep);
  const std::string uid = cow->GetUID();
  Record().SetCustomInt(uid + "_eat", 1);
  Record().SetCustomInt(uid + "_product", 2);
  cow->avoid_obstacles = false;
  cow->MoveTo(glm::vec3(7, 0, 2));
  Run(3.0f);
  glm::vec3 stood = cow->transform().Position();

  for (int reload = 1; reload <= 2; ++reload) {
    SCOPED_TRACE(reload);
    SaveAndReload();
    EXPECT_EQ(CountWithUID(uid), 1);
    EXPECT_EQ(Character::GetAll().size(), 1u);
    Character* back = Character::GetByUID(uid);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->was_spawned);
    EXPECT_LT(glm::distance(back->transform().Position(), stood), 0.05f);
    AnimalLivestock* livestock = back->gameObject().GetComponent<AnimalLivestock>();
    EXPECT_EQ(livestock->GetEatCount(), 1);
    EXPECT_EQ(livestock->GetProductCount(), 2);
    EXPECT_FLOAT_EQ(Record().GetCustomFloat(uid + "_eat_time"), 3.0f) << "the mark is kept";
  }

  StartScene("meadow");
  EXPECT_EQ(CountWithUID(uid), 0) << "a creature of another scene stays there";
}

TEST_F(CreatureRestoreTest, AScenePlacedCreatureKeepsItsPlaceAndOnceRemovedStaysAway) {
  engine::GameObject* placed = Place("templates/walker", glm::vec3(-2, 0, 0));
  placed->GetComponent<UniqueID>()->SetUID("pasture_walker");
  Frame(kStep);
  Character* walker = placed->GetComponent<Character>();
  walker->avoid_obstacles = false;
  walker->MoveTo(glm::vec3(-6, 0, 0));
  Run(4.0f);
  glm::vec3 stood = walker->transform().Position();
  SaveAndReload();
  // The scene's author placed it; the test places it again as the scene would.
  placed = Place("templates/walker", glm::vec3(-2, 0, 0));
  placed->GetComponent<UniqueID>()->SetUID("pasture_walker");
  Frame(kStep);
  EXPECT_LT(glm::distance(placed->transform().Position(), stood), 0.05f);

  placed->GetComponent<Character>()->Kill();
  Run(2.0f);
  SaveAndReload();
  placed = Place("templates/walker", glm::vec3(-2, 0, 0));
  placed->GetComponent<UniqueID>()->SetUID("pasture_walker");
  Frame(kStep);
  Frame(kStep);
  EXPECT_EQ(Character::GetByUID("pasture_walker"), nullptr) << "removed for good";
}

TEST_F(CreatureRestoreTest, ASpawnerKeepsToItsMaximumWithinItsRadius) {
  engine::GameObject* nest = Place("templates/nest", glm::vec3(0, 0, 0));
  nest->GetComponent<UniqueID>()->SetUID("pasture_nest");
  Frame(kStep);
  Spawner* spawner = nest->GetComponent<Spawner>();
  for (int i = 0; i < 6; ++i) {
    spawner->SpawnIfNotMax();
    Frame(kStep);
  }
  EXPECT_EQ(spawner->CountObjectsInRange(), 2);
  EXPECT_TRUE(spawner->IsFull());
  for (const Character* c : Character::GetAll()) {
    EXPECT_LE(glm::distance(c->transform().Position(), glm::vec3(0.0f)), 3.01f);
    EXPECT_NE(Record().GetCharacter(c->GetUID()), nullptr) << "spawned walkers are recorded";
  }
  // One walks away beyond the counting radius: room for another.
  Character* leaver = Character::GetAll()[0];
  leaver->transform().SetPosition(glm::vec3(20, 0, 20));
  Frame(kStep);
  spawner->SpawnIfNotMax();
  Frame(kStep);
  EXPECT_EQ(Character::GetAll().size(), 3u);

  spawner->spawn_timer = 2.5f;
  Frame(kStep);
  SaveAndReload();
  nest = Place("templates/nest", glm::vec3(0, 0, 0));
  nest->GetComponent<UniqueID>()->SetUID("pasture_nest");
  Frame(kStep);
  EXPECT_NEAR(nest->GetComponent<Spawner>()->spawn_timer, 2.5f, 0.01f) << "its timer was saved";
  EXPECT_EQ(Character::GetAll().size(), 3u) << "its walkers came back through their records";
}

TEST_F(CreatureRestoreTest, ARegrowthWhoseTimeIsOverGrowsOnceInItsOwnScene) {
  engine::GameObject* shrub = Spawnable::Create(SpawnData::Get("shrub"), glm::vec3(3, 0, -3));
  Frame(kStep);
  const std::string uid = shrub->GetComponent<Spawnable>()->GetUID();
  std::shared_ptr<RegrowthData> regrowth;
  // The roll of the cut may fail; cut until one is scheduled (fixed seed).
  engine::Random::Seed(5);
  shrub->GetComponent<Destructible>()->Kill();
  Frame(kStep);
  regrowth = Record().GetWorldRegrowth(uid);
  ASSERT_NE(regrowth, nullptr);
  regrowth->probability = 1.0f;

  StartScene("meadow");
  TheGame::Get()->SkipTime(30.0f);
  EXPECT_EQ(Spawnable::GetAll().size(), 0u) << "not in the meadow";
  EXPECT_NE(Record().GetWorldRegrowth(uid), nullptr) << "it waits for its scene";

  StartPasture();
  TheGame::Get()->SkipTime(0.5f);
  Frame(kStep);
  EXPECT_EQ(Record().GetWorldRegrowth(uid), nullptr);
  EXPECT_EQ(Spawnable::GetAll().size(), 1u);
  SaveAndReload();
  EXPECT_EQ(Spawnable::GetAll().size(), 1u) << "the grown shrub is restored, once";
}

} // namespace
} // namespace fk_creatures
