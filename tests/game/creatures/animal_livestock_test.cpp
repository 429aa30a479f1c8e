// AnimalLivestock and AnimalFood in the pasture: hungry animals find food,
// eat it and count the meal; products come by game time and meals, capped
// per animal; a young animal grows into its grown kind once it has eaten
// enough and is old enough; the marks round as the record keeps them.

#include "game/creatures/creature_fixture.h"

#include "game/core/unique_id.h"
#include "game/creatures/animal_food.h"
#include "game/creatures/animal_livestock.h"
#include "game/data/item_data.h"
#include "game/world/item.h"
#include "game/world/item_stack.h"
#include "game/world/zone.h"

#include "engine/physics/box_collider.h"

#include <gtest/gtest.h>
#include <string>

namespace fk_creatures {
namespace {

using namespace Furrowkin;

class AnimalLivestockTest : public CreatureTest {
protected:
  // A recorded animal of `kind` after its first frame.
  static AnimalLivestock* Animal(const std::string& kind, glm::vec3 pos) {
    Character* character = Character::Create(Kind(kind), pos);
    EXPECT_NE(character, nullptr) << kind;
    Frame(kStep);
    return character ? character->gameObject().GetComponent<AnimalLivestock>() : nullptr;
  }
  static Item* Fodder(glm::vec3 pos, int quantity = 1) {
    Item* item = Item::Create(ItemData::Get("fodder"), pos, quantity);
    Frame(kStep);
    return item;
  }
  static int Count(const std::string& item_id) {
    return Item::CountInRange(ItemData::Get(item_id), glm::vec3(0.0f), 100.0f);
  }
  // Lets the animal walk to food and finish a meal.
  static void Graze() { Run(6.0f); }
};

TEST_F(AnimalLivestockTest, AHungryAnimalWalksToFoodEatsOneUnitAndCountsTheMeal) {
  SetTotalTime(10.0f);
  AnimalLivestock* hen = Animal("hen", glm::vec3(0, 0, 0));
  ASSERT_NE(hen, nullptr);
  EXPECT_FLOAT_EQ(Record().GetCustomFloat(hen->GetSubUID("eat_time")), 10.0f)
      << "a new animal has just eaten";
  Item* fodder = Fodder(glm::vec3(3, 0, 0), 2);
  Graze();
  EXPECT_EQ(hen->GetEatCount(), 0) << "not hungry before the interval";

  SetTotalTime(14.5f);
  Graze();
  EXPECT_EQ(hen->GetEatCount(), 1);
  EXPECT_EQ(fodder->quantity, 1) << "one unit per meal";
  EXPECT_FLOAT_EQ(Record().GetCustomFloat(hen->GetSubUID("eat_time")), 14.5f);
  Graze();
  EXPECT_EQ(hen->GetEatCount(), 1) << "fed again: not hungry";
}

TEST_F(AnimalLivestockTest, FoodOfAnotherGroupAndAnEmptyMangerAreNotFound) {
  engine::GameObject* object = Place("templates/manger", glm::vec3(2, 0, 0));
  object->GetComponent<UniqueID>()->SetUID("pasture_manger"); // its count lives in the record
  AnimalFood* manger = object->GetComponent<AnimalFood>();
  Frame(kStep);
  ItemStack* stack = manger->gameObject().GetComponent<ItemStack>();
  ASSERT_EQ(stack->GetItemCount(), 2);
  const GroupData* feed = Asset<GroupData>("groups/feed");
  const GroupData* meat = Asset<GroupData>("groups/meat");
  EXPECT_EQ(AnimalFood::GetNearest(feed, glm::vec3(0.0f), 5.0f), manger) << "no group: any eater";
  manger->food_group = meat;
  EXPECT_EQ(AnimalFood::GetNearest(feed, glm::vec3(0.0f), 5.0f), nullptr);
  EXPECT_EQ(AnimalFood::GetNearest(nullptr, glm::vec3(0.0f), 5.0f), manger) << "any food";
  manger->food_group = nullptr;
  manger->EatFood();
  manger->EatFood();
  EXPECT_EQ(stack->GetItemCount(), 0);
  EXPECT_FALSE(manger->CanBeEaten());
  EXPECT_EQ(AnimalFood::GetNearest(feed, glm::vec3(0.0f), 5.0f), nullptr);
  EXPECT_EQ(AnimalFood::GetNearest(feed, glm::vec3(0.0f), 2.0f), nullptr) << "strictly closer";
}

TEST_F(AnimalLivestockTest, DroppedProductsStopAtTheCapPerAnimalButMealsAndTimeAreSpent) {
  SetTotalTime(0.5f);
  AnimalLivestock* hen = Animal("hen", glm::vec3(0, 0, 0));
  Fodder(glm::vec3(1, 0, 0), 10);
  // Each round: hungry, eats, and six hours later lays (item_max 1 per hen).
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    SetTotalTime(0.5f + 7.0f * static_cast<float>(round));
    Graze();
    EXPECT_EQ(hen->GetEatCount(), 0) << "the product took the meal";
    EXPECT_EQ(Count("egg"), 1) << "the one egg on the ground stops the next";
  }
  // A second hen nearby raises the cap to two.
  AnimalLivestock* other = Animal("hen", glm::vec3(-1, 0, 0));
  SetTotalTime(30.0f);
  Graze();
  EXPECT_EQ(Count("egg"), 2);
  (void)other;
}

TEST_F(AnimalLivestockTest, CollectedProductsWaitInTheAnimalUpToItsMaximum) {
  SetTotalTime(0.5f);
  AnimalLivestock* milker = Animal("milker", glm::vec3(0, 0, 0));
  Fodder(glm::vec3(1, 0, 0), 10);
  for (int round = 1; round <= 4; ++round) {
    SetTotalTime(0.5f + 7.0f * static_cast<float>(round));
    Graze();
  }
  EXPECT_EQ(milker->GetProductCount(), 2) << "item_max 2";
  EXPECT_TRUE(milker->HasProduct());
  EXPECT_EQ(Count("milk"), 0) << "nothing is dropped";
}

TEST_F(AnimalLivestockTest, GrowthWaitsForEnoughMealsThenReplacesTheAnimalWithANewRecord) {
  SetTotalTime(0.4f);
  AnimalLivestock* young = Animal("youngling", glm::vec3(0, 0, 0));
  const std::string uid = young->GetUID();
  EXPECT_FLOAT_EQ(Record().GetCustomFloat(young->GetSubUID("grow_time")), 0.0f)
      << "0.4 hours rounds to 0 (and counts as set: the mark is below 0.01 only once)";
  Fodder(glm::vec3(1, 0, 0), 10);
  SetTotalTime(20.0f); // old enough, one meal
  Graze();
  ASSERT_EQ(Character::GetByUID(uid), young->GetCharacter()) << "one meal of two: not yet";
  EXPECT_EQ(young->GetEatCount(), 1);

  SetTotalTime(25.0f);
  Graze();
  EXPECT_EQ(Character::GetByUID(uid), nullptr) << "grown";
  EXPECT_EQ(Record().GetCharacter(uid), nullptr);
  EXPECT_TRUE(Record().IsObjectRemoved(uid));
  std::vector<Character*> grown = Character::GetAllOf(Kind("grown"));
  ASSERT_EQ(grown.size(), 1u);
  EXPECT_NE(Record().GetCharacter(grown[0]->GetUID()), nullptr) << "a record of its own";
}

TEST_F(AnimalLivestockTest, GameHourMarksRoundHalfToEven) {
  struct Case {
    float now;
    float mark;
  };
  AnimalLivestock* hen = Animal("hen", glm::vec3(0, 0, 0));
  for (const Case& c : {Case{10.5f, 10.0f}, Case{11.5f, 12.0f}, Case{11.4f, 11.0f}}) {
    SCOPED_TRACE(c.now);
    SetTotalTime(c.now);
    hen->ResetGrowTime();
    EXPECT_FLOAT_EQ(Record().GetCustomFloat(hen->GetSubUID("grow_time")), c.mark);
  }
}

TEST_F(AnimalLivestockTest, AFailedSearchBlocksTheNextOneForFiveSeconds) {
  SetTotalTime(0.5f);
  Wall(glm::vec3(1.5f, 1, 0), glm::vec3(0.4f, 2, 0.6f));
  AnimalLivestock* hen = Animal("hen", glm::vec3(0, 0, 0));
  hen->GetCharacter()->avoid_obstacles = false; // walks straight into the wall
  Fodder(glm::vec3(3, 0, 0));
  SetTotalTime(10.0f);
  Run(1.0f);
  ASSERT_EQ(hen->GetState(), LivestockState::FindFood);
  Run(3.0f);
  EXPECT_NE(hen->GetState(), LivestockState::FindFood) << "stuck for 2 s: gave up";
  EXPECT_LT(hen->find_timer, 0.0f);
  hen->GetCharacter()->Stop();
  hen->StopAction();
  Run(2.0f);
  EXPECT_NE(hen->GetState(), LivestockState::FindFood) << "still blocked";
  bool searched = false;
  for (int i = 0; i < 200 && !searched; ++i) { // 4 s
    Frame(kStep);
    searched = hen->GetState() == LivestockState::FindFood ||
               hen->GetState() == LivestockState::Eat || hen->GetEatCount() > 0;
  }
  EXPECT_TRUE(searched) << "searches again";
}

// A pasture 4 m square: the animal at home in it wanders inside, however far
// its range reaches (a target beyond the fence would lead out through the
// gate); the same animal set down outside it wanders its full range.
TEST_F(AnimalLivestockTest, AnAnimalAtHomeInAZoneWandersInsideIt) {
  engine::GameObject* pasture = engine::GameObject::Create("Pasture");
  pasture->transform().SetPosition(glm::vec3(0, 1, 0));
  auto* box = pasture->AddComponent<engine::BoxCollider>();
  box->size = glm::vec3(4, 2, 4);
  box->is_trigger = true;
  pasture->AddComponent<Zone>();
  Frame(kStep);

  struct Case {
    glm::vec3 home;
    bool kept_inside;
  };
  for (const Case& c : {Case{glm::vec3(0.5f, 0, -0.5f), true}, Case{glm::vec3(12, 0, 0), false}}) {
    AnimalLivestock* hen = Animal("hen", c.home);
    ASSERT_NE(hen, nullptr);
    hen->wander = WanderBehavior::WanderNear; // the test hen stands still
    hen->wander_range = 8.0f;
    int outside = 0;
    for (int i = 0; i < 200; ++i) {
      glm::vec3 target = hen->FindWanderTarget();
      if (std::abs(target.x) > 1.5f || std::abs(target.z) > 1.5f) ++outside;
    }
    if (c.kept_inside)
      EXPECT_EQ(outside, 0) << "targets beyond the pasture's fence, 0.5 m in";
    else
      EXPECT_GT(outside, 150) << "an animal outside every zone keeps its range";
  }
}

} // namespace
} // namespace fk_creatures
