#include "game/crops/crop_fixture.h"

#include "game/actions/action_harvest.h"
#include "game/core/the_game.h"
#include "game/core/weather_data.h"
#include "game/core/weather_system.h"
#include "game/crops/sprinkler.h"
#include "game/world/buildable.h"
#include "game/world/destructible.h"
#include "game/world/item.h"

#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>
#include <string>

namespace fk_crops {
namespace {

using namespace Furrowkin;

class PlantTest : public CropTest {};

TEST_F(PlantTest, ADryPlantNeverGrowsAndGrowthCountsFromTheWateringInGameHours) {
  SetTotalTime(10.0f);
  Plant* plant = Sow("turnip_plant", glm::vec3(1, 0, 1));
  const std::string uid = plant->GetUID();
  ASSERT_FALSE(uid.empty());
  EXPECT_FLOAT_EQ(plant->GetGrowTime(), 10.0f);
  EXPECT_EQ(Record().GetSowedPlant(uid)->growth_stage, 0);

  SetTotalTime(100.0f); // long past its two hours, but dry
  SlowUpdate();
  EXPECT_EQ(PlantAt(uid)->growth_stage, 0);

  PlantAt(uid)->Water();
  EXPECT_FLOAT_EQ(PlantAt(uid)->GetGrowTime(), 100.0f);
  SetTotalTime(102.0f); // exactly mark + grow time: not yet
  SlowUpdate();
  EXPECT_EQ(PlantAt(uid)->growth_stage, 0);

  SetTotalTime(102.01f);
  SlowUpdate();
  Plant* grown = PlantAt(uid);
  ASSERT_NE(grown, nullptr);
  EXPECT_NE(grown, plant) << "a stage is an object of its own";
  EXPECT_EQ(grown->growth_stage, 1);
  EXPECT_EQ(Record().GetSowedPlant(uid)->growth_stage, 1);
  EXPECT_FALSE(grown->HasWater()) << "growing used the water";
  EXPECT_FLOAT_EQ(grown->GetGrowTime(), 102.01f);
  EXPECT_EQ(Plant::GetAll().size(), 3u) << "the grown plant and the two scene plants";
  EXPECT_EQ(UniqueID::GetByID(uid), &grown->gameObject())
      << "the old stage's going leaves the identifier with the new one";
  EXPECT_EQ(Record().removed_objects.Count(), 0);
}

// A plant's Update sleeps between its half-second updates; the half second
// counts game time, which a pause holds.
TEST_F(PlantTest, APauseHoldsTheHalfSecondUpdatesOfSleepingPlants) {
  SetTotalTime(10.0f);
  Plant* plant = Sow("turnip_plant", glm::vec3(1, 0, 1));
  const std::string uid = plant->GetUID();
  plant->Water();
  Frame();
  EXPECT_TRUE(plant->IsUpdateAsleep());
  TheGame::Get()->Pause();
  SetTotalTime(50.0f); // ready to grow
  Frames(120);
  EXPECT_EQ(PlantAt(uid), plant) << "paused: no growth";
  TheGame::Get()->Unpause();
  SlowUpdate();
  ASSERT_NE(PlantAt(uid), nullptr);
  EXPECT_EQ(PlantAt(uid)->growth_stage, 1);
}

TEST_F(PlantTest, DaysCountWholeWithTheMarkPlusGrowTimeRoundedHalfToEven) {
  struct Case {
    float grow_time;
    int not_yet_day;
    int grows_on_day;
  };
  for (const Case& c : {Case{1.5f, 3, 4}, Case{2.5f, 5, 6}, Case{1.0f, 3, 4}}) {
    SCOPED_TRACE(c.grow_time);
    Record().day = 3;
    Plant* plant = Sow("bean_plant", glm::vec3(2, 0, 2));
    plant->grow_time = c.grow_time;
    plant->Water();
    ASSERT_FLOAT_EQ(plant->GetGrowTime(), 3.0f);
    Record().day = c.not_yet_day;
    EXPECT_FALSE(plant->GrowTimeFinished());
    Record().day = c.grows_on_day;
    EXPECT_TRUE(plant->GrowTimeFinished());
    plant->KillNoLoot();
    Frame();
  }
}

TEST_F(PlantTest, WateringAWateredPlantOrOneOnWetSoilKeepsItsMark) {
  SetTotalTime(5.0f);
  Soil* soil = Till(glm::vec3(1, 0, 1));
  ASSERT_NE(soil, nullptr);
  Plant* plant = Sow("turnip_plant", glm::vec3(1, 0, 1));
  ASSERT_EQ(plant->soil.Get(), soil);

  plant->Water();
  EXPECT_TRUE(soil->IsWatered()) << "the water goes into the soil too";
  SetTotalTime(6.0f);
  plant->Water();
  EXPECT_FLOAT_EQ(plant->GetGrowTime(), 5.0f);

  // Water only in the soil (the plant's own value used up) still counts.
  Record().SetCustomInt(plant->GetSubUID("water"), 0);
  EXPECT_TRUE(plant->HasWater());
  plant->Water();
  EXPECT_FLOAT_EQ(plant->GetGrowTime(), 5.0f);
}

TEST_F(PlantTest, RainAndSprinklersWaterDryPlantsAndSoil) {
  Soil* soil = Till(glm::vec3(4, 0, 0));
  Plant* plant = Sow("turnip_plant", glm::vec3(-4, 0, 0));
  SlowUpdate();
  EXPECT_FALSE(plant->HasWater());
  EXPECT_FALSE(soil->IsWatered());

  // A rainy sky over the farm.
  WeatherData rain;
  rain.effect = WeatherEffect::Rain;
  engine::GameObject* sky = engine::GameObject::Create("Weather");
  auto* weather = sky->AddComponent<WeatherSystem>();
  Frame();
  weather->current_weather = &rain;
  SlowUpdate();
  EXPECT_TRUE(plant->HasWater());
  EXPECT_TRUE(soil->IsWatered());

  weather->current_weather = nullptr;
  plant->RemoveWater();
  soil->RemoveWater();
  engine::GameObject* object = engine::GameObject::Create("Sprinkler");
  object->transform().SetPosition(glm::vec3(-4, 0, 1.5f));
  object->AddComponent<Sprinkler>()->range = 2.0f;
  SlowUpdate();
  EXPECT_TRUE(plant->HasWater()) << "1.5 away, within the range of 2";
  EXPECT_FALSE(soil->IsWatered()) << "8 away";
}

TEST_F(PlantTest, TheLastStageFruitsAgainAfterEachHarvestWhenWatered) {
  PlayerCharacter* player = SpawnPlayer(glm::vec3(0, 0, -3));
  SetTotalTime(1.0f);
  Plant* plant = Sow("turnip_plant", glm::vec3(1, 0, 1), 2);
  engine::GameObject* fruit_model = plant->fruit_model.Get();
  ASSERT_NE(fruit_model, nullptr);
  plant->Water();
  SetTotalTime(2.5f);
  SlowUpdate();
  ASSERT_TRUE(plant->HasFruit());
  EXPECT_TRUE(fruit_model->ActiveSelf());
  EXPECT_FALSE(plant->HasWater()) << "fruiting used the water";
  EXPECT_EQ(Record().GetCustomInt(plant->GetSubUID("fruit")), 1);

  ActionHarvest::Harvest(plant, player);
  EXPECT_EQ(InventoryOf(player)->CountItem(Item("turnip")), 1);
  EXPECT_FALSE(plant->HasFruit());
  EXPECT_FALSE(fruit_model->ActiveSelf());
  EXPECT_FLOAT_EQ(plant->GetGrowTime(), 2.5f);

  SetTotalTime(10.0f);
  SlowUpdate();
  EXPECT_FALSE(plant->HasFruit()) << "no fruit without water";
  plant->Water();
  SetTotalTime(11.5f);
  SlowUpdate();
  EXPECT_TRUE(plant->HasFruit());

  // With the inventory full of something else the fruit stays on the plant.
  InventoryData& bag = *player->GetInventoryData();
  bag.RemoveAll();
  for (int slot = 0; slot < bag.size; ++slot) bag.AddItemAt("plank", slot, 50, 0.0f, "p");
  ActionHarvest::Harvest(plant, player);
  EXPECT_TRUE(plant->HasFruit());
}

TEST_F(PlantTest, AHarvestThatKillsRemovesTheRecordAndAPlantDyingWithFruitDropsIt) {
  PlayerCharacter* player = SpawnPlayer(glm::vec3(0, 0, -3));
  Plant* picked = Sow("turnip_plant", glm::vec3(1, 0, 1), 2);
  const std::string picked_uid = picked->GetUID();
  picked->death_on_harvest = true;
  picked->GrowFruit();
  ActionHarvest::Harvest(picked, player);
  Frame();
  EXPECT_EQ(PlantAt(picked_uid), nullptr);
  EXPECT_EQ(Record().GetSowedPlant(picked_uid), nullptr);
  EXPECT_FALSE(Record().HasCustomInt(picked_uid + "_fruit")) << "its values go with it";
  EXPECT_EQ(player->Data()->GetKillCount("turnip_plant"), 1);
  EXPECT_EQ(InventoryOf(player)->CountItem(Item("turnip")), 1);

  Plant* killed = Sow("turnip_plant", glm::vec3(3, 0, 1), 2);
  killed->GrowFruit();
  killed->Kill();
  Frame();
  int dropped = 0;
  for (Furrowkin::Item* item : Furrowkin::Item::GetAll())
    if (item->data == Item("turnip")) ++dropped;
  EXPECT_EQ(dropped, 1);
}

TEST_F(PlantTest, ASingleStageCropNeverGrowsButStillFruits) {
  Plant* bush = Sow("lone_plant", glm::vec3(2, 0, 2));
  EXPECT_EQ(bush->nb_stages, 1);
  EXPECT_TRUE(bush->IsFullyGrown());
  SetTotalTime(50.0f);
  SlowUpdate();
  EXPECT_EQ(PlantAt(bush->GetUID()), bush);
  EXPECT_TRUE(bush->HasFruit()) << "its fruit needs no water";
  bush->GrowPlant(1);
  EXPECT_FALSE(bush->gameObject().IsDestroying()) << "there is no stage 1";
}

TEST_F(PlantTest, APreviewNeitherGrowsNorLooksForSoilNorIsRecorded) {
  Till(glm::vec3(1, 0, 1));
  PlayerCharacter* player = SpawnPlayer(glm::vec3(0, 0, -3));
  Plant* ghost = Plant::CreateBuildMode(Crop("turnip_plant"), glm::vec3(1, 0, 1), 0);
  ghost->GetBuildable()->StartBuild(player);
  Frame();
  EXPECT_FALSE(ghost->HasUID());
  EXPECT_EQ(ghost->soil.Get(), nullptr);
  EXPECT_FALSE(ghost->IsBuilt());
  EXPECT_EQ(Plant::GetNearest(glm::vec3(1, 0, 1), 0.5f), nullptr) << "look-ups skip previews";
  SetTotalTime(80.0f);
  SlowUpdate();
  EXPECT_EQ(ghost->growth_stage, 0);
  EXPECT_EQ(Record().sowed_plants.Count(), 0);
}

TEST_F(PlantTest, SowedPlantsComeBackInTheirSceneOnly) {
  Plant* plant = Sow("turnip_plant", glm::vec3(1, 0, 1), 1);
  const std::string uid = plant->GetUID();
  plant->Water();
  auto other = Record().AddPlant("turnip_plant", "elsewhere", Vector3Data(0, 0, 0),
                                 QuaternionData(0, 0, 0, 1), 0);
  SaveAndReload();

  Plant* back = PlantAt(uid);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->was_spawned);
  EXPECT_EQ(back->growth_stage, 1);
  EXPECT_EQ(back->gameObject().name(), "Turnip 1");
  EXPECT_TRUE(back->HasWater());
  EXPECT_EQ(PlantAt(other->uid), nullptr);
  EXPECT_EQ(Plant::Spawn(other->uid, nullptr), nullptr);
  EXPECT_EQ(Plant::Spawn("no such plant", nullptr), nullptr);
}

TEST_F(PlantTest, CuttingBackKeepsTheIdentifierAndTheRecordAndUsesTheWater) {
  Plant* plant = Sow("turnip_plant", glm::vec3(1, 0, 1), 2);
  const std::string uid = plant->GetUID();
  plant->Water();
  plant->GrowPlant(0);
  Frame();
  Plant* cut = PlantAt(uid);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->growth_stage, 0);
  EXPECT_EQ(Record().GetSowedPlant(uid)->growth_stage, 0);
  EXPECT_FALSE(cut->HasWater());
  EXPECT_EQ(Record().sowed_plants.Count(), 1);
}

TEST_F(PlantTest, AScenePlacedPlantBecomesASowedOneWhenItGrowsAndItsSceneCopyStaysAway) {
  Plant* placed = PlantAt("field_turnip");
  ASSERT_NE(placed, nullptr);
  EXPECT_FALSE(placed->was_spawned);
  SetTotalTime(3.0f);
  placed->Water();
  SetTotalTime(6.0f);
  SlowUpdate();
  EXPECT_EQ(PlantAt("field_turnip"), nullptr);
  EXPECT_TRUE(Record().IsObjectRemoved("field_turnip"));
  ASSERT_EQ(Record().sowed_plants.Count(), 1);
  const std::string uid = Record().sowed_plants.begin()->key;
  EXPECT_EQ(PlantAt(uid)->growth_stage, 1);
  EXPECT_FALSE(Record().HasCustomFloat("field_turnip_grow_time"));

  SaveAndReload();
  EXPECT_EQ(PlantAt("field_turnip"), nullptr);
  ASSERT_NE(PlantAt(uid), nullptr);
  EXPECT_EQ(PlantAt(uid)->growth_stage, 1);
}

TEST_F(PlantTest, SoilShowsItsWateredMaterialWhileWet) {
  Soil* soil = Till(glm::vec3(2, 0, 2));
  engine::MeshRenderer* renderer = soil->mesh.Get();
  ASSERT_NE(renderer, nullptr);
  engine::Material* dry = renderer->SharedMaterial();
  soil->Water();
  Frame();
  EXPECT_EQ(renderer->SharedMaterial(), soil->watered_mat);
  EXPECT_EQ(Record().GetCustomInt(soil->GetSubUID("water")), 1);
  soil->RemoveWater();
  Frame();
  EXPECT_EQ(renderer->SharedMaterial(), dry);
}

} // namespace
} // namespace fk_crops
