// Regrowth and spawned objects in the pasture: a cut shrub schedules one
// regrowth record unless its kind is crowded, the roll at the end of the
// countdown follows the seed, and a grown shrub is a recorded spawnable.

#include "game/creatures/creature_fixture.h"

#include "engine/core/random.h"
#include "game/creatures/regrowth.h"
#include "game/creatures/spawnable.h"
#include "game/data/spawn_data.h"
#include "game/world/destructible.h"

#include <gtest/gtest.h>
#include <string>

namespace fk_creatures {
namespace {

using namespace Furrowkin;

class RegrowthTest : public CreatureTest {
protected:
  static const SpawnData* Shrub() { return SpawnData::Get("shrub"); }
  static Spawnable* PlantShrub(glm::vec3 pos) {
    engine::GameObject* object = Spawnable::Create(Shrub(), pos);
    Frame(kStep);
    return object ? object->GetComponent<Spawnable>() : nullptr;
  }
  static void Cut(Spawnable* shrub) {
    shrub->gameObject().GetComponent<Destructible>()->Kill();
    Frame(kStep);
  }
};

TEST_F(RegrowthTest, ACutShrubSchedulesOneRegrowthOnValidFloorNearby) {
  Spawnable* shrub = PlantShrub(glm::vec3(2, 0, 2));
  ASSERT_NE(shrub, nullptr);
  const std::string uid = shrub->GetUID();
  ASSERT_NE(Record().GetSpawnedObject(uid), nullptr);
  Cut(shrub);
  EXPECT_EQ(Record().GetSpawnedObject(uid), nullptr) << "its death deletes its record";
  std::shared_ptr<RegrowthData> regrowth = Record().GetWorldRegrowth(uid);
  ASSERT_NE(regrowth, nullptr);
  EXPECT_EQ(regrowth->data_id, "shrub");
  EXPECT_EQ(regrowth->scene, "pasture");
  EXPECT_FLOAT_EQ(regrowth->time, 24.0f);
  EXPECT_FLOAT_EQ(regrowth->probability, 0.5f);
  EXPECT_LE(glm::distance(glm::vec3(regrowth->pos), glm::vec3(2, 0, 2)), 6.0f);
  EXPECT_NEAR(regrowth->pos.y, 0.0f, 0.01f) << "on the floor";
  EXPECT_EQ(Record().world_regrowth.Count(), 1);
}

TEST_F(RegrowthTest, AShrubCutAmongTooManyOfItsKindSchedulesNothing) {
  for (int i = 0; i < 3; ++i) PlantShrub(glm::vec3(-3.0f + i, 0, -3));
  Spawnable* shrub = PlantShrub(glm::vec3(-2, 0, -1));
  Cut(shrub);
  EXPECT_EQ(Record().world_regrowth.Count(), 0) << "three others stand within 6";
}

TEST_F(RegrowthTest, TheRollAtTheEndFollowsTheSeedAndAGrownShrubIsRecorded) {
  RegrowthData data;
  data.data_id = "shrub";
  data.scene = "pasture";
  data.pos = Vector3Data(4, 0, 4);
  data.rot = QuaternionData(glm::quat(1, 0, 0, 0));
  data.layer = 1 << engine::Layers::kFloor;
  data.scale = 1.2f;
  data.probability = 0.5f;
  auto roll = [&](uint64_t seed) {
    engine::Random::Seed(seed);
    std::string grown;
    for (int i = 0; i < 40; ++i) {
      engine::GameObject* object = Regrowth::SpawnRegrowth(data);
      grown += object ? '1' : '0';
      if (object) engine::GameObject::DestroyImmediate(object); // its collider would cover the spot
    }
    Frame(kStep);
    return grown;
  };
  std::string first = roll(11);
  EXPECT_EQ(first, roll(11)) << "the same seed grows the same ones";
  int grown = static_cast<int>(std::count(first.begin(), first.end(), '1'));
  EXPECT_GT(grown, 10);
  EXPECT_LT(grown, 30);

  data.probability = 1.0f;
  engine::GameObject* object = Regrowth::SpawnRegrowth(data);
  ASSERT_NE(object, nullptr);
  Spawnable* shrub = object->GetComponent<Spawnable>();
  std::shared_ptr<SpawnedData> saved = Record().GetSpawnedObject(shrub->GetUID());
  ASSERT_NE(saved, nullptr);
  EXPECT_FLOAT_EQ(saved->scale, 1.2f);
  EXPECT_NEAR(object->transform().LocalScale().x, 1.2f, 0.001f);

  data.layer = 1 << 3; // the floor is not of that layer any more
  EXPECT_EQ(Regrowth::SpawnRegrowth(data), nullptr);
}

TEST_F(RegrowthTest, SpawnedObjectsComeBackOnceInTheirOwnSceneOnly) {
  Spawnable* shrub = PlantShrub(glm::vec3(1, 0, -4));
  const std::string uid = shrub->GetUID();
  for (int reload = 1; reload <= 2; ++reload) {
    SaveAndReload();
    ASSERT_EQ(Spawnable::GetAll().size(), 1u) << "reload " << reload;
    Spawnable* back = Spawnable::GetByUID(uid);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->data, Shrub());
    EXPECT_LT(glm::distance(back->transform().Position(), glm::vec3(1, 0, -4)), 0.01f);
  }
  StartScene("meadow");
  EXPECT_EQ(Spawnable::GetAll().size(), 0u);
  EXPECT_EQ(Spawnable::Spawn(uid, nullptr), nullptr) << "a record of another scene";
}

} // namespace
} // namespace fk_creatures
