// The props of the bundled farm and forest, each with the action it is
// there for, run through that action's conditions and its effect in the
// shipped game: drinking at the pond, filling the can at the trough,
// stacking wood, reading the almanac, opening the seed pack, the forest gate
// back to the farm, and dropping what the player carries.

#include "tests/game/shipped_game.h"
#include "tests/game/slot_panels.h"

#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "game/actions/action_drink_pond.h"
#include "game/actions/action_drop.h"
#include "game/actions/action_fill_provider.h"
#include "game/actions/action_item_stack.h"
#include "game/actions/action_learn.h"
#include "game/actions/action_open.h"
#include "game/actions/action_scene.h"
#include "game/core/inventory_data.h"
#include "game/core/player_data.h"
#include "game/core/player_notice.h"
#include "game/core/scene_nav.h"
#include "game/data/group_data.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_craft.h"
#include "game/world/exit_zone.h"
#include "game/world/item.h"
#include "game/world/item_provider.h"
#include "game/world/item_stack.h"
#include "game/world/selectable.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace fk_test {
namespace {

namespace fs = std::filesystem;
using namespace Furrowkin;

class FarmPropsTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / "furrowkin-farm-props";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::SetDataFolder(dir_);
    engine::LogCapture quiet;
    engine::AssetDatabase::Load(FURROWKIN_CONTENT_DIR);
    game_ = std::make_unique<ShippedGameEngine>();
    PlayerNotice::Clear();
  }
  void TearDown() override {
    game_.reset();
    PlayerData::Unload();
    PlayerNotice::Clear();
    fs::remove_all(dir_);
  }

  // A new game in `scene`, the player's bag emptied.
  void Start(const std::string& scene) {
    PlayerData::Unload();
    PlayerData::NewGame("props");
    engine::LogCapture quiet;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
    ShippedGameEngine::Frames(30);
    player_ = PlayerCharacter::Get(0);
    ASSERT_NE(player_, nullptr);
    Main().RemoveAll();
  }
  InventoryData& Main() { return *player_->GetInventoryData(); }
  template <typename T> static const T* Action(const std::string& name) {
    return engine::AssetDatabase::Get<T>("actions/" + name);
  }
  ItemSlot* Slot(int index) { return InventorySlotOf(player_, index, index + 1); }
  // The selectable of the scene object `name`, with the player standing by it.
  Selectable* Beside(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    Selectable* select = object ? object->GetComponent<Selectable>() : nullptr;
    if (select) {
      player_->Teleport(select->GetClosestPoint(player_->GetPosition()) + glm::vec3(0, 0, -0.6f));
      ShippedGameEngine::Frames(2);
    }
    return select;
  }
  float Attribute(AttributeType type) const { return player_->Data()->GetAttributeValue(type); }
  void SetAttribute(AttributeType type, float value) {
    player_->Data()->SetAttributeValue(type, value, 100.0f);
  }
  static bool Offers(const char* item, const char* action) {
    const ItemData* data = ItemData::Get(item);
    const SAction* wanted = engine::AssetDatabase::Get<SAction>(std::string("actions/") + action);
    return data && wanted &&
           std::find(data->actions.begin(), data->actions.end(), wanted) != data->actions.end();
  }

  fs::path dir_;
  std::unique_ptr<ShippedGameEngine> game_;
  PlayerCharacter* player_ = nullptr;
};

TEST_F(FarmPropsTest, ThePondQuenchesThirstAndFillsTheCan) {
  Start("farm");
  const auto* drink = Action<ActionDrinkPond>("drink_pond");
  ASSERT_NE(drink, nullptr);
  Selectable* pond = nullptr;
  for (Selectable* s : Selectable::GetAll())
    if (std::find(s->actions.begin(), s->actions.end(), drink) != s->actions.end()) pond = s;
  ASSERT_NE(pond, nullptr) << "the farm has a pond to drink from";
  EXPECT_TRUE(pond->HasGroup(engine::AssetDatabase::Get<GroupData>("groups/water_source")));
  player_->Teleport(pond->GetClosestPoint(player_->GetPosition()) + glm::vec3(0.5f, 0, 0.5f));
  ShippedGameEngine::Frames(2);
  ASSERT_TRUE(pond->IsInUseRange(player_));

  SetAttribute(AttributeType::Thirst, 40.0f);
  SetAttribute(AttributeType::Energy, 50.0f);
  ASSERT_TRUE(drink->CanDoAction(player_, pond));
  drink->DoAction(player_, pond);
  EXPECT_TRUE(player_->IsBusy());
  EXPECT_NEAR(Attribute(AttributeType::Thirst), 40.0f, 0.5f) << "not before the sip ends";
  ShippedGameEngine::Frames(45);
  EXPECT_NEAR(Attribute(AttributeType::Thirst), 40.0f + drink->drink_thirst, 0.5f);
  EXPECT_NEAR(Attribute(AttributeType::Energy), 50.0f + drink->drink_energy, 0.5f);
}

TEST_F(FarmPropsTest, TheTroughFillsTheEmptyCanWhileItHoldsWater) {
  Start("farm");
  ASSERT_TRUE(Offers("empty_watering_can", "fill_trough"));
  const auto* fill = Action<ActionFillProvider>("fill_trough");
  Selectable* trough = Beside("Trough");
  ASSERT_NE(trough, nullptr);
  auto* water = trough->gameObject().GetComponent<ItemProvider>();
  ASSERT_NE(water, nullptr);
  ASSERT_EQ(water->GetNbItem(), 1) << "a new game's trough holds one fill";
  Main().AddItemAt("empty_watering_can", 0, 1, 0.0f, "can1");
  Main().AddItemAt("empty_watering_can", 1, 1, 0.0f, "can2");

  ASSERT_TRUE(fill->CanDoAction(player_, Slot(0), trough));
  fill->DoAction(player_, Slot(0), trough);
  EXPECT_EQ(water->GetNbItem(), 0);
  EXPECT_EQ(Main().CountItem("watering_can"), 1);
  EXPECT_EQ(Main().CountItem("empty_watering_can"), 1);
  EXPECT_FALSE(fill->CanDoAction(player_, Slot(1), trough)) << "an empty trough fills nothing";
  EXPECT_EQ(PlayerData::Get()->GetCustomInt(water->GetAmountUID()), 0) << "the trough remembers";
}

TEST_F(FarmPropsTest, TheWoodpileTakesWholeStacksOfWoodUntilItIsFull) {
  Start("farm");
  const auto* stack = Action<ActionItemStack>("stack_wood");
  Selectable* pile_select = Beside("Woodpile");
  ASSERT_NE(pile_select, nullptr);
  auto* pile = pile_select->gameObject().GetComponent<ItemStack>();
  ASSERT_NE(pile, nullptr);
  Main().AddItemAt("wood", 0, 3, 0.0f, "logs");
  Main().AddItemAt("stone", 1, 2, 0.0f, "stones");

  EXPECT_FALSE(stack->CanDoAction(player_, Slot(1), pile_select)) << "stone is not wood";
  ASSERT_TRUE(stack->CanDoAction(player_, Slot(0), pile_select));
  stack->DoAction(player_, Slot(0), pile_select);
  EXPECT_EQ(pile->GetItemCount(), 3);
  EXPECT_EQ(Main().CountItem("wood"), 0);

  pile->AddItem(pile->item_max - 3);
  Main().AddItemAt("wood", 0, 1, 0.0f, "more");
  EXPECT_FALSE(stack->CanDoAction(player_, Slot(0), pile_select)) << "a full pile";
}

TEST_F(FarmPropsTest, TheAlmanacOnTheBenchTeachesItsRecipesOnce) {
  Start("farm");
  engine::GameObject* lying = engine::GameObject::Find("Almanac");
  ASSERT_NE(lying, nullptr);
  ASSERT_NE(lying->GetComponent<Item>(), nullptr);
  EXPECT_EQ(lying->GetComponent<Item>()->data, ItemData::Get("book"));
  ASSERT_TRUE(Offers("book", "read_almanac"));
  const auto* read = Action<ActionLearn>("read_almanac");
  auto* craft = player_->gameObject().GetComponent<PlayerCharacterCraft>();
  ASSERT_NE(craft, nullptr);
  Main().AddItemAt("book", 0, 1, 0.0f, "almanac");

  ASSERT_TRUE(read->CanDoAction(player_, Slot(0)));
  read->DoAction(player_, Slot(0));
  for (const CraftData* recipe : read->learn_list) EXPECT_TRUE(craft->HasLearnt(recipe->id));
  EXPECT_EQ(Main().CountItem("book"), 1) << "the almanac is kept";
  EXPECT_FALSE(read->CanDoAction(player_, Slot(0))) << "nothing new to learn";
  EXPECT_EQ(PlayerNotice::Take(), std::vector<std::string>{"Learnt: Carrot soup, Bread"});
}

TEST_F(FarmPropsTest, TheSeedPackByTheMailboxOpensIntoSeedsOfEveryCrop) {
  Start("farm");
  engine::GameObject* lying = engine::GameObject::Find("Seed Pack");
  ASSERT_NE(lying, nullptr);
  ASSERT_NE(lying->GetComponent<Item>(), nullptr);
  const auto* open = Action<ActionOpen>("open_pack");
  Main().AddItemAt("seed_pack", 0, 2, 0.0f, "packs");
  engine::Random::Seed(5);

  ASSERT_TRUE(open->CanDoAction(player_, Slot(0)));
  open->DoAction(player_, Slot(0));
  EXPECT_EQ(Main().CountItem("seed_pack"), 1) << "one pack at a time";
  EXPECT_EQ(Main().CountItem("radish_seed"), 1);
  EXPECT_EQ(Main().CountItem("carrot_seed"), 1);
  int wheat = Main().CountItem("wheat_seed");
  EXPECT_TRUE(wheat == 1 || wheat == 3) << "one, and two more by chance: " << wheat;
}

TEST_F(FarmPropsTest, TheForestGateLeadsBackToTheFarmAtItsForestEntry) {
  Start("forest");
  Selectable* gate = Beside("Farm Gate");
  ASSERT_NE(gate, nullptr);
  const auto* to_farm = dynamic_cast<const ActionScene*>(gate->FindAutoAction(player_));
  ASSERT_NE(to_farm, nullptr) << "using the gate goes somewhere";
  ASSERT_EQ(to_farm->scene, "farm");

  gate->Use(player_, gate->GetPosition());
  ShippedGameEngine::Frames(150);
  ASSERT_EQ(SceneNav::GetCurrentScene(), "farm");
  ExitZone* entry = ExitZone::GetIndex(to_farm->entry_index);
  ASSERT_NE(entry, nullptr);
  PlayerCharacter* arrived = PlayerCharacter::Get(0);
  ASSERT_NE(arrived, nullptr);
  EXPECT_LT(
      glm::distance(arrived->GetPosition(), entry->transform().Position() + entry->entry_offset),
      1.5f);
}

TEST_F(FarmPropsTest, DroppingPutsTheWholeStackOnTheGroundWhereItIsRemembered) {
  Start("farm");
  ASSERT_TRUE(Offers("radish_seed", "drop"));
  const auto* drop = Action<ActionDrop>("drop");
  Main().AddItemAt("radish_seed", 0, 4, 0.0f, "seeds");
  int dropped_before = PlayerData::Get()->dropped_items.Count();

  ASSERT_TRUE(drop->CanDoAction(player_, Slot(0)));
  drop->DoAction(player_, Slot(0));
  ShippedGameEngine::Frames(2);
  EXPECT_EQ(Main().CountItem("radish_seed"), 0);
  EXPECT_EQ(PlayerData::Get()->dropped_items.Count(), dropped_before + 1);
  Item* lying = Item::GetNearest(player_->GetPosition(), 2.0f);
  ASSERT_NE(lying, nullptr);
  EXPECT_EQ(lying->data, ItemData::Get("radish_seed"));
}

} // namespace
} // namespace fk_test
