// The stations and the trade on the shipped farm, in this process: the
// farm's chest, fire pit, furnace, mixing pot, shop keeper and beehive, the
// panels they open, and what survives a save.

#include "tests/game/shipped_game.h"

#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/i18n/collation.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/actions/action_read.h"
#include "game/core/inventory_data.h"
#include "game/core/player_character_data.h"
#include "game/core/player_data.h"
#include "game/core/the_game.h"
#include "game/data/construction_data.h"
#include "game/data/craft_data.h"
#include "game/data/data_enums.h"
#include "game/data/group_data.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_attribute.h"
#include "game/player/player_character_craft.h"
#include "game/player/player_character_inventory.h"
#include "game/stations/firepit.h"
#include "game/stations/furnace.h"
#include "game/stations/mixing_pot.h"
#include "game/stations/read_object.h"
#include "game/stations/shop_npc.h"
#include "game/stations/storage.h"
#include "game/ui/category_slot.h"
#include "game/ui/craft_panel.h"
#include "game/ui/craft_sub_panel.h"
#include "game/ui/inventory_panel.h"
#include "game/ui/item_slot.h"
#include "game/ui/mixing_panel.h"
#include "game/ui/read_panel.h"
#include "game/ui/shop_panel.h"
#include "game/ui/shop_slot.h"
#include "game/ui/storage_panel.h"
#include "game/ui/the_ui.h"
#include "game/world/bonus_aura.h"
#include "game/world/construction.h"
#include "game/world/craft_station.h"
#include "game/world/destructible.h"
#include "game/world/item.h"
#include "game/world/selectable.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fk_test {
namespace {

namespace fs = std::filesystem;
using namespace Furrowkin;

constexpr const char* kChestUID = "farm_StChest7Qm2Lx";
constexpr const char* kPotUID = "farm_StPot2Wn7Ke";
constexpr const char* kSave = "stations";

class StationsTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / "furrowkin-stations";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::SetDataFolder(dir_);
    engine::LogCapture quiet;
    engine::AssetDatabase::Load(FURROWKIN_CONTENT_DIR);
    game_ = std::make_unique<ShippedGameEngine>();
    PlayerData::Unload();
    PlayerData::NewGame(kSave);
    StartFarm();
  }
  void TearDown() override {
    game_.reset();
    PlayerData::Unload();
    fs::remove_all(dir_);
  }

  void StartFarm() {
    engine::LogCapture quiet;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("farm"));
    Frames(30);
    player_ = PlayerCharacter::Get(0);
    ASSERT_NE(player_, nullptr);
  }
  // Saves, forgets the record, reads it back (after `away` game hours) and
  // starts the farm again.
  void SaveAndReload(float away = 0.0f) {
    PlayerData::Save(kSave, PlayerData::Get());
    PlayerData::Unload();
    PlayerData* record = PlayerData::Load(kSave);
    ASSERT_NE(record, nullptr);
    record->day_time += away;
    StartFarm();
  }
  static void Frames(int n) { ShippedGameEngine::Frames(n); }
  // Frames enough for `hours` of game time at the current speed.
  static void GameHours(float hours) {
    Frames(static_cast<int>(hours / (TheGameSpeed() * ShippedGameEngine::kFrame)) + 2);
  }
  static float TheGameSpeed() {
    TheGame* game = TheGame::Get();
    return game ? game->GetGameTimeSpeedPerSec() : 0.0f;
  }

  PlayerCharacterInventory* Inventory() const {
    return player_->gameObject().GetComponent<PlayerCharacterInventory>();
  }
  PlayerCharacterData* Record() const { return PlayerCharacterData::Get(player_->player_id); }
  static const ItemData* Item(const std::string& id) { return ItemData::Get(id); }
  template <typename T> static T* Only() {
    const auto& all = T::GetAll();
    return all.empty() ? nullptr : all.front();
  }
  static int CountDropped(const std::string& item_id) {
    int count = 0;
    for (const auto& [uid, dropped] : PlayerData::Get()->dropped_items)
      if (dropped && dropped->item_id == item_id) count += dropped->quantity;
    return count;
  }

  fs::path dir_;
  std::unique_ptr<ShippedGameEngine> game_;
  PlayerCharacter* player_ = nullptr;
};

// ---- furnace ----

TEST_F(StationsTest, AFurnaceRefusesAnotherResultOrMoreThanItHoldsAndTakesWhatFits) {
  Furnace* furnace = Only<Furnace>();
  ASSERT_NE(furnace, nullptr);
  const ItemData* ore = Item("iron_ore");
  const ItemData* bar = Item("iron_bar");
  const ItemData* bottle = Item("empty_bottle");

  furnace->quantity_max = 1;
  EXPECT_EQ(furnace->PutItem(ore, bar, 2.0f, 0), 0) << "nothing offered";
  EXPECT_EQ(furnace->PutItem(ore, bar, 2.0f, 1), 1);
  EXPECT_EQ(furnace->PutItem(ore, bar, 2.0f, 1), 0) << "full";
  EXPECT_EQ(furnace->PutItem(ore, bottle, 2.0f, 1), 0) << "busy with bars";
  EXPECT_EQ(furnace->current_quantity, 1);

  furnace->FinishItem();
  furnace->quantity_max = 5;
  ASSERT_EQ(furnace->PutItem(ore, bar, 2.0f, 1), 1);
  EXPECT_EQ(furnace->PutItem(ore, bar, 2.0f, 2), 2);
  EXPECT_EQ(furnace->current_quantity, 3);
  EXPECT_EQ(furnace->PutItem(ore, bar, 2.0f, 10), 2) << "only what fits";
  EXPECT_EQ(furnace->current_quantity, 5);
  EXPECT_EQ(furnace->CountItemSpace(), 0);
}

TEST_F(StationsTest, AFurnaceBatchResumesAfterAReloadAndCountsTheHoursAway) {
  Furnace* furnace = Only<Furnace>();
  ASSERT_NE(furnace, nullptr);
  ASSERT_EQ(furnace->PutItem(Item("iron_ore"), Item("iron_bar"), 2.0f, 3), 3);
  GameHours(0.5f);
  EXPECT_TRUE(furnace->HasItem());

  SaveAndReload();
  furnace = Only<Furnace>();
  ASSERT_TRUE(furnace->HasItem()) << "the batch is restored";
  EXPECT_EQ(furnace->current_item, Item("iron_bar"));
  EXPECT_EQ(furnace->current_quantity, 3);
  EXPECT_GT(furnace->timer, 0.4f);
  EXPECT_LT(furnace->timer, 1.0f);

  // Two game hours pass while the player is away: the bars are ready.
  SaveAndReload(2.0f);
  Frames(2);
  furnace = Only<Furnace>();
  EXPECT_FALSE(furnace->HasItem());
  EXPECT_EQ(CountDropped("iron_bar"), 3);
  EXPECT_FALSE(PlayerData::Get()->HasCustomString(furnace->GetItemUID()));
}

// ---- using the stations ----

TEST_F(StationsTest, UsingTheStationsWithAnItemInHandOrWithoutOne) {
  InventoryPanel* bar = InventoryPanel::Get(0);
  ASSERT_NE(bar, nullptr);
  std::shared_ptr<InventoryData> inventory = player_->GetInventoryData();
  inventory->RemoveAll();
  inventory->AddItemAt("iron_ore", 0, 2, 0.0f, "ore");
  inventory->AddItemAt("wood", 1, 3, 0.0f, "logs");
  Frames(2);
  ItemSlot* ore = bar->GetSlotByIndex(0);
  ItemSlot* wood = bar->GetSlotByIndex(1);
  ASSERT_TRUE(ore && wood);

  Furnace* furnace = Only<Furnace>();
  Selectable* furnace_select = furnace->gameObject().GetComponent<Selectable>();
  EXPECT_EQ(furnace_select->UseWith(player_, ore, Item("iron_ore")), Selectable::UseResult::Merged);
  EXPECT_EQ(furnace->current_item, Item("iron_bar"));
  EXPECT_EQ(inventory->CountItem("iron_ore"), 1);

  Firepit* pit = Only<Firepit>();
  Selectable* pit_select = pit->gameObject().GetComponent<Selectable>();
  const float before = pit->fuel;
  EXPECT_EQ(pit_select->UseWith(player_, wood, Item("wood")), Selectable::UseResult::Merged);
  EXPECT_NEAR(pit->fuel, before + pit->wood_add_fuel, 0.01f);
  EXPECT_EQ(inventory->CountItem("wood"), 2);

  // Without an item: the chest opens, the fire pit opens the crafting bar on cooking.
  Storage* chest = Only<Storage>();
  player_->Teleport(chest->transform().Position() + glm::vec3(0.0f, 0.0f, -1.0f));
  Frames(2);
  chest->gameObject().GetComponent<Selectable>()->Use(player_, chest->transform().Position());
  EXPECT_TRUE(StoragePanel::Get(0) && StoragePanel::Get(0)->IsVisible());
  EXPECT_EQ(StoragePanel::Get(0)->GetStorageUID(), kChestUID);
  StoragePanel::Get(0)->Hide(true);

  player_->Teleport(pit->transform().Position() + glm::vec3(0.0f, 0.0f, -1.2f));
  Frames(2);
  pit_select->Use(player_, pit->transform().Position());
  CraftPanel* crafting = CraftPanel::Get(0);
  ASSERT_TRUE(crafting && crafting->IsVisible());
  Frames(10);
  auto* first = dynamic_cast<CategorySlot*>(crafting->slots.front().Get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetGroup(), engine::AssetDatabase::Get<GroupData>("groups/craft_cooking"));
}

// ---- fire pit ----

TEST_F(StationsTest, AFirePitBurnsDownAndCarriesTheFireGroupOnlyWhileBurning) {
  Firepit* pit = Only<Firepit>();
  ASSERT_NE(pit, nullptr);
  Selectable* select = pit->gameObject().GetComponent<Selectable>();
  const CraftData* meat = CraftData::Get("cooked_meat"); // needs a fire near
  PlayerCharacterCraft* craft = PlayerCharacterCraft::Get(0);
  ASSERT_TRUE(select && meat && craft);
  player_->Teleport(pit->transform().Position() + glm::vec3(0.0f, 0.0f, -1.2f));
  Frames(2);
  ASSERT_TRUE(pit->IsOn());
  EXPECT_TRUE(select->HasGroup(pit->fire_group));
  EXPECT_TRUE(craft->HasCraftNear(meat));

  pit->fuel = 0.5f;
  GameHours(0.4f);
  EXPECT_TRUE(pit->IsOn());
  GameHours(0.15f);
  EXPECT_FALSE(pit->IsOn()) << "half a fuel at one per hour lasts half an hour";
  EXPECT_FALSE(select->HasGroup(pit->fire_group));
  EXPECT_FALSE(craft->HasCraftNear(meat)) << "no cooking on a cold fire";

  pit->AddFuel(pit->wood_add_fuel);
  Frames(1);
  EXPECT_TRUE(pit->IsOn());
  EXPECT_TRUE(craft->HasCraftNear(meat));
}

TEST_F(StationsTest, AFireKeepsItsFuelAcrossAReloadLessTheHoursAway) {
  Firepit* pit = Only<Firepit>();
  ASSERT_NE(pit, nullptr);
  pit->AddFuel(10.0f - pit->fuel);
  SaveAndReload();
  EXPECT_NEAR(Only<Firepit>()->fuel, 10.0f, 0.05f);
  SaveAndReload(3.0f);
  EXPECT_NEAR(Only<Firepit>()->fuel, 7.0f, 0.05f);
  SaveAndReload(20.0f);
  EXPECT_FALSE(Only<Firepit>()->IsOn()) << "a fire left alone goes out";
}

// ---- chest ----

TEST_F(StationsTest, AChestIsFilledOnceAndKeepsWhatItHoldsAcrossAReload) {
  std::shared_ptr<InventoryData> chest = InventoryData::Get(InventoryType::Storage, kChestUID);
  ASSERT_NE(chest, nullptr);
  EXPECT_TRUE(chest->HasItem("radish_seed", 2)) << "the starting items";
  chest->RemoveAll();
  chest->AddItem("carrot", 3, Item("carrot")->durability, "carrot_stack");
  SaveAndReload();
  chest = InventoryData::Get(InventoryType::Storage, kChestUID);
  EXPECT_EQ(chest->CountItem("carrot"), 3);
  EXPECT_EQ(chest->CountItem("radish_seed"), 0) << "never refilled";
}

TEST_F(StationsTest, AChestTakenOrBrokenLaysItsContentsBesideIt) {
  Storage* storage = Only<Storage>();
  ASSERT_NE(storage, nullptr);
  ASSERT_TRUE(storage->HasContents());
  std::shared_ptr<InventoryData> contents =
      InventoryData::Get(InventoryType::Storage, storage->GetUID());
  Destructible* destruct = storage->gameObject().GetComponent<Destructible>();
  ASSERT_NE(destruct, nullptr);
  destruct->Kill(); // the chest is gone after these frames
  Frames(2);
  EXPECT_EQ(contents->items.size(), 0u);
  EXPECT_EQ(CountDropped("radish_seed"), 2);
  EXPECT_EQ(CountDropped("wheat_seed"), 2);

  // A chest picked up (as the take action does) loses nothing either.
  auto* chest_data = ConstructionData::Get("chest");
  ASSERT_NE(chest_data, nullptr);
  Construction* built = Construction::Create(chest_data, glm::vec3(-2.0f, 0.0f, -4.0f));
  ASSERT_NE(built, nullptr);
  Frames(2);
  auto* second = built->gameObject().GetComponent<Storage>();
  ASSERT_NE(second, nullptr);
  InventoryData::Get(InventoryType::Storage, second->GetUID())->AddItem("stone", 4, 0.0f, "s");
  second->DropContents();
  EXPECT_FALSE(second->HasContents());
  EXPECT_EQ(CountDropped("stone"), 4);
}

// ---- shop ----

struct ShopCase {
  const char* name;
  int gold;       // before
  bool sell;      // a sell slot (a radish of the player's) or a buy slot (radish seeds)
  int gold_after; // expected
  int radishes_after;
  int seeds_after;
};

TEST_F(StationsTest, BuyingAndSellingOneUnitMovesGoldBothWays) {
  const ItemData* seed = Item("radish_seed");
  const ItemData* radish = Item("radish");
  ASSERT_TRUE(seed && radish && seed->buy_cost > 0 && radish->sell_cost > 0);
  const ShopCase cases[] = {
      {"buy with exactly the price", seed->buy_cost, false, 0, 1, 1},
      {"buy short of the price", seed->buy_cost - 1, false, seed->buy_cost - 1, 1, 0},
      {"sell one radish", 0, true, radish->sell_cost, 0, 0},
  };
  ShopPanel* shop = ShopPanel::Get();
  ShopNPC* keeper = nullptr;
  for (Selectable* s : Selectable::GetAll())
    if (auto* npc = s->gameObject().GetComponent<ShopNPC>()) keeper = npc;
  ASSERT_TRUE(shop && keeper);
  for (const ShopCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<InventoryData> inventory = player_->GetInventoryData();
    inventory->RemoveAll();
    inventory->AddItem(radish->id, 1, radish->durability, "one_radish");
    Record()->gold = c.gold;
    keeper->OpenShop(player_);
    ASSERT_TRUE(shop->IsVisible());
    ShopSlot* slot = nullptr;
    if (c.sell) {
      slot = shop->sell_slots.front().Get();
    } else {
      for (const auto& handle : shop->buy_slots)
        if (handle.Get() && handle->GetItem() == seed) slot = handle.Get();
    }
    ASSERT_NE(slot, nullptr);
    shop->OnClickSlot(slot);
    ASSERT_EQ(shop->GetSelected(), slot);
    shop->OnClickBuy();
    EXPECT_EQ(Record()->gold, c.gold_after);
    EXPECT_EQ(inventory->CountItem(radish->id), c.radishes_after);
    EXPECT_EQ(inventory->CountItem(seed->id), c.seeds_after);
    if (c.sell) {
      EXPECT_EQ(shop->GetSelected(), nullptr) << "the last unit sold clears the selection";
      shop->OnClickBuy();
      EXPECT_EQ(Record()->gold, c.gold_after) << "nothing more to sell";
    }
    shop->Hide(true);
  }
}

// The shop's video button, played through the desktop stand-in for the
// host: the gold arrives once per request, when the video was watched.
TEST_F(StationsTest, TheShopsRewardedGoldIsPaidOncePerRequest) {
  ShopPanel* shop = ShopPanel::Get();
  ASSERT_NE(shop, nullptr);
  engine::DesktopHostSettings settings;
  settings.reward_delay_seconds = 0.2f;
  engine::HostBridge::Start(std::make_unique<engine::DesktopHost>(settings));
  struct StopHost {
    ~StopHost() { engine::HostBridge::Shutdown(); }
  } stop_host;
  auto watch = [] { Frames(static_cast<int>(0.5f / fk_test::ShippedGameEngine::kFrame)); };

  shop->ShowShop(player_, "Village shop", {}, nullptr);
  Record()->gold = 0;
  engine::Text* caption = shop->video_text.Get();
  ASSERT_NE(caption, nullptr);
  EXPECT_NE(caption->Shown().find(std::to_string(ShopPanel::kVideoGold)), std::string::npos);
  engine::GameObject* video = engine::GameObject::Find("VideoButton");
  engine::Button* button = video ? video->GetComponent<engine::Button>() : nullptr;
  ASSERT_NE(button, nullptr);
  button->Press();
  EXPECT_EQ(Record()->gold, 0) << "not before the video was watched";
  watch();
  EXPECT_EQ(Record()->gold, ShopPanel::kVideoGold);
  engine::HostBridge::Get()->PostCallback("ADSS", "RVCallBack", "");
  Frames(1);
  EXPECT_EQ(Record()->gold, ShopPanel::kVideoGold) << "a second report pays nothing";

  int other_paid = 0;
  shop->Jili(50);
  engine::HostBridge::ShowRewardVideo(player_, [&other_paid] { ++other_paid; });
  watch();
  EXPECT_EQ(other_paid, 1);
  EXPECT_EQ(Record()->gold, ShopPanel::kVideoGold) << "the later request replaced the shop's";

  shop->Jili(50);
  shop->Hide(true);
  watch();
  EXPECT_EQ(Record()->gold, ShopPanel::kVideoGold) << "the shop closed: nobody to pay";
  EXPECT_FALSE(engine::HostBridge::HasPendingReward());
}

// ---- mixing ----

TEST_F(StationsTest, MixingUsesWholeStacksForTheFirstRecipeAndTheResultIsNeverLost) {
  MixingPanel* panel = MixingPanel::Get();
  Selectable* select = Selectable::GetByUID(kPotUID);
  MixingPot* pot = select ? select->gameObject().GetComponent<MixingPot>() : nullptr;
  ASSERT_TRUE(panel && pot);
  std::shared_ptr<InventoryData> contents = InventoryData::Get(InventoryType::Storage, kPotUID);
  contents->AddItem("carrot", 5, Item("carrot")->durability, "five_carrots");
  contents->AddItem("radish", 1, Item("radish")->durability, "a_radish");
  contents->AddItem("water_bottle", 1, Item("water_bottle")->durability, "a_bottle");
  player_->Teleport(select->GetPosition() + glm::vec3(0.0f, 0.0f, -1.0f));
  player_->GetInventoryData()->RemoveAll();
  Frames(2);
  pot->OnUse(player_);
  ASSERT_TRUE(panel->IsVisible());
  ASSERT_TRUE(panel->CanMix());

  // The salad comes first in the pot's list; the stew is satisfied too.
  ASSERT_TRUE(panel->CanCraft(Item("veggie_stew")));
  panel->OnClickMix();
  EXPECT_EQ(panel->crafed_item, Item("salad"));
  EXPECT_EQ(contents->CountItem("carrot"), 0) << "the whole stack of five";
  EXPECT_EQ(contents->CountItem("radish"), 0);
  EXPECT_EQ(contents->CountItem("water_bottle"), 1) << "not the stew's";
  EXPECT_FALSE(panel->CanMix()) << "a result waits";

  // Walking off with the result still in its slot: it comes along.
  panel->Hide(true);
  EXPECT_EQ(player_->GetInventoryData()->CountItem("salad"), 1);
  EXPECT_EQ(panel->crafed_item, nullptr);
}

TEST_F(StationsTest, AFillerOfAGroupNeedsItemsBeyondThoseNamed) {
  MixingPanel* panel = MixingPanel::Get();
  Selectable* select = Selectable::GetByUID(kPotUID);
  MixingPot* pot = select ? select->gameObject().GetComponent<MixingPot>() : nullptr;
  ASSERT_TRUE(panel && pot);
  std::shared_ptr<InventoryData> contents = InventoryData::Get(InventoryType::Storage, kPotUID);
  // The stew: a carrot, a bottle of water and one more crop.
  contents->AddItem("carrot", 1, Item("carrot")->durability, "a_carrot");
  contents->AddItem("water_bottle", 1, Item("water_bottle")->durability, "a_bottle");
  player_->Teleport(select->GetPosition() + glm::vec3(0.0f, 0.0f, -1.0f));
  Frames(2);
  pot->OnUse(player_);
  EXPECT_FALSE(panel->CanCraft(Item("veggie_stew"))) << "the carrot is not also the filler";
  contents->AddItem("wheat", 1, Item("wheat")->durability, "a_wheat");
  EXPECT_TRUE(panel->CanCraft(Item("veggie_stew")));
}

// ---- crafting panels ----

TEST_F(StationsTest, RecipesSortBySortOrderThenByTitleInTheLanguage) {
  struct Case {
    const char* language;
    std::vector<std::pair<int, const char*>> recipes; // (sort order, title), given order
    std::vector<const char*> expected;
  };
  const Case cases[] = {
      {"en",
       {{1, "cherry"}, {0, "Planks"}, {1, "Banana"}, {1, "apple"}},
       {"Planks", "apple", "Banana", "cherry"}},
      {"zh_CN",
       {{2, "香蕉"}, {2, "苹果"}, {2, "草莓"}, {1, "木板"}},
       {"木板", "草莓", "苹果", "香蕉"}}, // mu; cao, ping, xiang
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    std::vector<std::unique_ptr<ItemData>> owned;
    std::vector<const CraftData*> list;
    for (const auto& [order, title] : c.recipes) {
      owned.push_back(std::make_unique<ItemData>());
      owned.back()->craft_sort_order = order;
      owned.back()->title = title;
      list.push_back(owned.back().get());
    }
    engine::LogCapture quiet; // made-up titles have no translation
    CraftSubPanel::SortRecipes(list, c.language);
    ASSERT_EQ(list.size(), c.expected.size());
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->title, c.expected[i]) << i;
  }
}

TEST_F(StationsTest, TheCategoryBarFollowsTheNearestStationElseThePlayersOwn) {
  CraftPanel* bar = CraftPanel::Get(0);
  ASSERT_NE(bar, nullptr);
  auto shown = [bar] {
    std::vector<const GroupData*> groups;
    for (const auto& handle : bar->slots)
      if (auto* slot = dynamic_cast<CategorySlot*>(handle.Get()); slot && slot->active)
        groups.push_back(slot->GetGroup());
    return groups;
  };
  CraftStation* bench = nullptr;
  for (CraftStation* station : CraftStation::GetAll())
    if (station->craft_groups.size() > 1) bench = station;
  ASSERT_NE(bench, nullptr);

  player_->Teleport(glm::vec3(0.0f, 0.0f, -8.0f));
  bar->Show(true);
  Frames(10);
  std::vector<const GroupData*> own = shown();
  const std::vector<const GroupData*>& players = PlayerCharacterCraft::Get(0)->craft_groups;
  ASSERT_FALSE(own.empty());
  for (const GroupData* group : own)
    EXPECT_NE(std::find(players.begin(), players.end(), group), players.end());

  player_->Teleport(bench->transform().Position() + glm::vec3(0.0f, 0.0f, -1.5f));
  Frames(10);
  EXPECT_EQ(shown().size(), bench->craft_groups.size()) << "the workbench's four categories";

  player_->Teleport(glm::vec3(0.0f, 0.0f, -8.0f));
  Frames(10);
  EXPECT_EQ(shown(), own);
}

// ---- reading ----

TEST_F(StationsTest, TheSignReadsOnTheTextPageAndTheMapOnThePicturePage) {
  ReadPanel* text = ReadPanel::Get(0);
  ReadPanel* picture = ReadPanel::Get(1);
  ASSERT_TRUE(text && picture);
  Selectable* sign = nullptr;
  for (Selectable* s : Selectable::GetAll())
    if (s->gameObject().GetComponent<ReadObject>()) sign = s;
  ASSERT_NE(sign, nullptr);
  const SAction* read = nullptr;
  for (const SAction* action : sign->actions)
    if (dynamic_cast<const ActionRead*>(action)) read = action;
  ASSERT_NE(read, nullptr);
  read->DoAction(player_, sign);
  EXPECT_TRUE(text->IsVisible());
  EXPECT_EQ(text->title->Shown(), sign->gameObject().GetComponent<ReadObject>()->title);
  EXPECT_FALSE(picture->IsVisible());
  EXPECT_TRUE(TheUI::Get()->IsBlockingPanelOpened());
  text->ClickOK();

  ReadObject::ShowImage(1, "Farm map", "icons/maps/farm_map.png");
  EXPECT_TRUE(picture->IsVisible());
  EXPECT_TRUE(picture->image->enabled());
  EXPECT_FALSE(text->IsVisible());
}

// ---- auras ----

TEST_F(StationsTest, AnAurasBonusCountsOnlyStrictlyInsideItsRange) {
  BonusAura* hive = nullptr;
  for (BonusAura* aura : BonusAura::GetAll())
    if (aura->effect && aura->effect->type == BonusType::HappyUp) hive = aura;
  ASSERT_NE(hive, nullptr);
  auto* attributes = player_->gameObject().GetComponent<PlayerCharacterAttribute>();
  ASSERT_NE(attributes, nullptr);
  const glm::vec3 centre = hive->transform().Position();
  struct Case {
    float distance;
    bool inside;
  };
  const Case cases[] = {{0.5f, true}, {hive->range - 0.1f, true}, {hive->range + 0.5f, false}};
  const float base = [&] {
    player_->Teleport(centre + glm::vec3(40.0f, 0.0f, 0.0f));
    Frames(1);
    return attributes->GetBonusEffectTotalSingle(BonusType::HappyUp, nullptr);
  }();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    player_->Teleport(centre + glm::vec3(c.distance, 0.0f, 0.0f));
    Frames(1);
    glm::vec3 at = player_->GetPosition();
    float expected = glm::distance(at, centre) < hive->range ? hive->effect->value : 0.0f;
    EXPECT_EQ(expected > 0.0f, c.inside);
    EXPECT_FLOAT_EQ(attributes->GetBonusEffectTotalSingle(BonusType::HappyUp, nullptr),
                    base + expected);
  }
}

} // namespace
} // namespace fk_test
