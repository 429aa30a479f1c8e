#include "save_fixture.h"

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "game/core/save_tool.h"
#include "game/data/item_data.h"

namespace {

using Furrowkin::InventoryData;
using Furrowkin::InventoryItemData;
using Furrowkin::InventoryType;
using Furrowkin::PlayerData;
using Furrowkin::SaveTool;

using PlayerDataTest = SaveFolderTest;

std::string Dump(const PlayerData& d) {
  return SaveTool::DumpJson(d, true);
}

TEST_F(PlayerDataTest, NewRecordStartsOnTheFirstMorning) {
  PlayerData r("farm");
  EXPECT_EQ(r.filename, "farm");
  EXPECT_EQ(r.version, engine::ApplicationVersion());
  EXPECT_EQ(r.last_save.kind, engine::DateTime::Kind::Local);
  EXPECT_EQ(r.day, 1);
  EXPECT_FLOAT_EQ(r.day_time, 6.0f);
  EXPECT_TRUE(r.new_day);
  EXPECT_EQ(r.master_volume, 1.0f);
  EXPECT_EQ(r.music_volume, 1.0f);
  EXPECT_EQ(r.sfx_volume, 1.0f);
  EXPECT_EQ(r.current_scene, "");
  EXPECT_EQ(r.current_entry_index, 0);
  EXPECT_TRUE(r.IsNewGame());
  EXPECT_FALSE(r.IsWorldGenerated());
  EXPECT_TRUE(r.IsVersionValid());
  r.day = 3;
  r.day_time = 12.0f;
  // Days count from 1, so day 3 at 12 hours is (3 - 1) * 24 + 12 = 60 hours.
  EXPECT_FLOAT_EQ(r.GetTotalTime(), 60.0f);
  // Any trace of play time ends the new game state, even one this small.
  r.play_time = 0.0001f;
  EXPECT_FALSE(r.IsNewGame());
}

TEST_F(PlayerDataTest, LastSaveNameIsCheckedAndDefaultsToPlayer) {
  EXPECT_EQ(PlayerData::GetLastSave(), "player");
  // A slash is not allowed in a save name, so the call stores nothing and the default still comes
  // back. A name outside ASCII is accepted.
  PlayerData::SetLastSave("a/b");
  EXPECT_EQ(PlayerData::GetLastSave(), "player");
  PlayerData::SetLastSave("农场");
  EXPECT_EQ(PlayerData::GetLastSave(), "农场");
}

TEST_F(PlayerDataTest, LoadOfAMissingSaveLeavesNoRecordAndAutoLoadStartsOne) {
  // Load reports a missing file with null and leaves no current record, whereas AutoLoad falls
  // back to a new record under the requested name.
  EXPECT_EQ(PlayerData::Load("nobody"), nullptr);
  EXPECT_EQ(PlayerData::Get(), nullptr);
  PlayerData* r = PlayerData::AutoLoad("nobody");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->filename, "nobody");
  EXPECT_TRUE(PlayerData::IsLoaded());
  EXPECT_FALSE(PlayerData::HasSave("nobody")); // nothing is written until a save
}

TEST_F(PlayerDataTest, LoadOfTheCurrentNameDoesNotTouchTheDisk) {
  PlayerData* r = PlayerData::NewGame("farm");
  r->day = 9;
  r->Save();
  // Overwrites the save with bytes that are no record, so a Load that read the file could not come
  // back with the same pointer and day 9.
  ASSERT_TRUE(engine::WriteFileAtomic(folder_ / "farm.furrowkin", "changed on disk"));
  EXPECT_EQ(PlayerData::Load("farm"), r);
  EXPECT_EQ(r->day, 9);
}

TEST_F(PlayerDataTest, SaveAndLoadGiveAnEqualRecordWithSharedEntries) {
  PlayerData* r = PlayerData::NewGame("farm");
  r->current_scene = "Farm";
  r->world_seed = 12;
  r->play_time = 321.5f;
  r->AddDroppedItem("apple", "Farm", glm::vec3(1, 2, 3), 4, 0.5f);
  r->AddConstruction("fence", "Farm", glm::vec3(4, 5, 6), glm::quat(1, 0, 0, 0), 100.0f);
  r->AddPlant("carrot", "Farm", glm::vec3(), glm::quat(1, 0, 0, 0), 2);
  r->AddCharacter("chicken", "Farm", glm::vec3(), glm::quat(1, 0, 0, 0));
  r->AddSpawnedObject("rock", "Cave", glm::vec3(), glm::quat(1, 0, 0, 0), 1.25f);
  r->SetCharacterPosition("deer1", "Forest", glm::vec3(7, 8, 9), glm::quat(1, 0, 0, 0));
  // Both keys hold the same pointer. The file has to keep that link, or the two would come back as
  // separate copies.
  r->scene_objects.Set("deer2", *r->scene_objects.Find("deer1")); // one entry under two keys
  auto regrowth = std::make_shared<Furrowkin::RegrowthData>();
  regrowth->data_id = "tree";
  regrowth->uid = "t1";
  r->AddWorldRegrowth("t1", regrowth);
  r->RemoveObject("stone");
  r->HideObject("gate");
  // Showing the object again keeps an entry for it that says not hidden, so the save carries that
  // state too.
  r->ShowObject("gate");
  r->SetCustomInt("t1_hp", 5);
  r->SetCustomFloat("fire_fire", 2.5f);
  r->SetCustomString("weather_main", "rain");
  auto* player = r->GetPlayerCharacter(0);
  player->gold = 40;
  player->attributes.Set(Furrowkin::AttributeType::Health, 80.0f);
  player->timed_bonus_effects.Set(
      Furrowkin::BonusType::SpeedBoost,
      std::make_shared<Furrowkin::TimedBonusData>(Furrowkin::BonusType::SpeedBoost, 2.0f, 1.5f));
  player->levels.Set("farming", std::make_shared<Furrowkin::PlayerLevelData>("farming"));
  player->unlocked_ids.Set("bread", true);
  player->pets.Set("dog1", std::make_shared<Furrowkin::PlayerPetData>("dog", "dog1"));
  auto main = r->GetInventory(InventoryType::Inventory, 0);
  auto box = r->GetInventory(InventoryType::Storage, "chest1");
  main->AddItemAt("hoe", 0, 1, 10.0f, "h1");
  // The chest's slot 3 and the player's slot 0 now hold the same stack object, a second case of
  // sharing for the file to keep.
  box->items.Set(3, main->GetInventoryItem(0)); // one stack in two inventories
  PlayerData::Save("farm", PlayerData::Get());
  // Taken after the save, so that whatever saving changes in the record is part of the comparison.
  std::string before = Dump(*r);

  // Without this the Load below would return the record still in memory and the file would go
  // untested.
  PlayerData::Unload();
  PlayerData* back = PlayerData::Load("farm");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Dump(*back), before);
  // Compares pointers, not contents: two equal copies of the stack would fail here.
  EXPECT_EQ(back->GetInventory(InventoryType::Storage, "chest1")->GetInventoryItem(3),
            back->GetInventory(InventoryType::Inventory, 0)->GetInventoryItem(0));
  EXPECT_EQ(back->GetSceneObject("deer1"), back->GetSceneObject("deer2"));
  EXPECT_EQ(PlayerData::GetLastSave(), "farm");
}

TEST_F(PlayerDataTest, AddingADroppedItemUnderAnExistingIdReplacesIt) {
  PlayerData r("x");
  auto first = r.AddDroppedItem("apple", "Farm", glm::vec3(), 1, 1.0f, "u1");
  r.AddDroppedItem("pear", "Farm", glm::vec3(), 1, 1.0f, "u2");
  auto second = r.AddDroppedItem("plum", "Farm", glm::vec3(), 2, 1.0f, "u1");
  // The old entry is replaced by a new object rather than changed in place, so a pointer held from
  // before no longer belongs to the record.
  EXPECT_NE(first, second);
  EXPECT_EQ(r.GetDroppedItem("u1"), second);
  EXPECT_EQ(r.dropped_items.Count(), 2);
  // Had the new entry been appended instead, u2 would now come first.
  EXPECT_EQ(r.dropped_items.begin()->key, "u1"); // the freed slot is taken again
}

TEST_F(PlayerDataTest, CharacterPositionsOfSceneObjectsFollowTheScene) {
  PlayerData r("x");
  r.SetCharacterPosition("deer", "Forest", glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
  auto forest = r.GetSceneObject("deer");
  ASSERT_TRUE(forest);
  EXPECT_EQ(forest->scene, "Forest");
  EXPECT_EQ(forest->pos.x, 1.0f);
  // A scene object that turns up in another scene gets a new entry under the same id. The old one,
  // still held here, drops out of the record and keeps its Forest values.
  r.SetCharacterPosition("deer", "Lake", glm::vec3(2, 0, 0), glm::quat(1, 0, 0, 0));
  auto lake = r.GetSceneObject("deer");
  EXPECT_NE(lake, forest);
  EXPECT_EQ(lake->scene, "Lake");
  EXPECT_EQ(lake->pos.x, 2.0f);
  EXPECT_EQ(r.GetOrCreateSceneObject("", "Lake"), nullptr);
  // A trained creature moves its own entry instead.
  auto cow = r.AddCharacter("cow", "Farm", glm::vec3(), glm::quat(1, 0, 0, 0));
  // The id is found among the record's characters, so that entry is updated in place and no scene
  // object is created beside it.
  r.SetCharacterPosition(cow->uid, "Barn", glm::vec3(3, 0, 0), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(cow->scene, "Barn");
  EXPECT_FALSE(r.GetSceneObject(cow->uid));
}

TEST_F(PlayerDataTest, CustomValuesAndObjectStates) {
  PlayerData r("x");
  EXPECT_EQ(r.GetCustomString("none"), "");
  EXPECT_EQ(r.GetCustomInt("none"), 0);
  // Writes under an empty id are dropped without an error, so the counts below stay at zero. The
  // whole numbers are kept in unique_ids.
  r.SetCustomInt("", 5);
  r.HideObject("");
  r.RemoveObject("");
  EXPECT_EQ(r.unique_ids.Count(), 0);
  EXPECT_EQ(r.hidden_objects.Count(), 0);
  EXPECT_EQ(r.removed_objects.Count(), 0);
  // Each value type has its own table, so one key can hold three values at once; RemoveAllCustom
  // clears it from all of them.
  r.SetCustomInt("k", 1);
  r.SetCustomFloat("k", 2.0f);
  r.SetCustomString("k", "three");
  r.RemoveAllCustom("k");
  EXPECT_FALSE(r.HasCustomInt("k") || r.HasCustomFloat("k") || r.HasCustomString("k"));
  r.HideObject("u");
  r.ShowObject("u");
  EXPECT_FALSE(r.IsObjectHidden("u"));
  // ShowObject stores a "not hidden" state instead of erasing the entry, which keeps an object
  // once shown apart from one never touched.
  EXPECT_TRUE(r.HasHiddenState("u"));
  r.RemoveObject("u");
  EXPECT_TRUE(r.IsObjectRemoved("u"));
  r.ClearRemovedObject("u");
  EXPECT_FALSE(r.IsObjectRemoved("u"));
}

TEST_F(PlayerDataTest, InventoriesPlayersAndSwaps) {
  PlayerData r("x");
  EXPECT_EQ(r.GetInventory(InventoryType::Storage, ""), nullptr);
  // Asking for a player's inventory by number builds the id from it and creates the inventory if
  // there is none. HasInventory is therefore true afterwards, while the equipment, not asked for
  // yet, does not exist.
  auto main = r.GetInventory(InventoryType::Inventory, 2);
  EXPECT_EQ(main->uid, "player_2");
  EXPECT_EQ(main->size, 99);
  EXPECT_EQ(r.GetInventory(InventoryType::Bag, "player_2"), main); // type not checked
  EXPECT_TRUE(r.HasInventory(2));
  EXPECT_FALSE(r.HasEquipInventory(2));
  EXPECT_FALSE(r.HasInventory(""));
  EXPECT_EQ(r.GetEquipInventory(InventoryType::Equipment, 2)->uid, "player_equip_2");
  // The first call creates the character and the second has to find that same one.
  EXPECT_EQ(r.GetPlayerCharacter(2), r.GetPlayerCharacter(2));
  EXPECT_EQ(r.GetPlayerCharacter(2)->player_id, 2);

  main->AddItemAt("apple", 0, 2, 1.0f, "a");
  auto chest = r.GetInventory(InventoryType::Storage, "chest");
  auto stack = main->GetInventoryItem(0);
  // Slot 5 of the chest is empty, so this swap is in effect a move of the two apples.
  r.SwapInventoryItems(main.get(), 0, chest.get(), 5);
  EXPECT_FALSE(main->items.ContainsKey(0));     // an empty side is removed, not stored as none
  EXPECT_EQ(chest->GetInventoryItem(5), stack); // moved by reference

  main->AddItemAt("apple", 1, 1, 10.0f, "b");
  // The added stack merges with the one in the slot: (1 * 10 + 3 * 2) / 4 = 16 / 4 = 4.
  main->AddItemAt("apple", 1, 3, 2.0f, "c"); // 1 at 10 and 3 at 2: 4 at their weighted mean
  EXPECT_EQ(main->GetInventoryItem(1)->quantity, 4);
  EXPECT_FLOAT_EQ(main->GetInventoryItem(1)->durability, 4.0f);
  // The chest's 2 apples join the 4 in the target slot and make 6. The merged stack takes over the
  // id of the stack that was moved, "a".
  r.CombineInventoryItems(chest.get(), 5, main.get(), 1);
  EXPECT_FALSE(chest->items.ContainsKey(5));
  EXPECT_EQ(main->GetInventoryItem(1)->quantity, 6);
  EXPECT_EQ(main->GetInventoryItem(1)->uid, "a");
}

TEST_F(PlayerDataTest, ClassWideLookUpsGoThroughTheCurrentRecord) {
  // With no current record the class-wide look-ups return null instead of creating anything.
  EXPECT_EQ(InventoryData::Get(InventoryType::Storage, "chest"), nullptr);
  EXPECT_EQ(Furrowkin::PlayerCharacterData::Get(0), nullptr);
  PlayerData* r = PlayerData::NewGame("farm");
  EXPECT_EQ(InventoryData::Get(InventoryType::Storage, "chest"),
            r->GetInventory(InventoryType::Storage, "chest"));
  EXPECT_EQ(InventoryData::Get(InventoryType::Inventory, 1)->uid, "player_1");
  EXPECT_EQ(InventoryData::GetEquip(InventoryType::Equipment, 1)->uid, "player_equip_1");
  // True only because the look-ups above have already created the chest.
  EXPECT_TRUE(InventoryData::Exists("chest"));
  EXPECT_FALSE(InventoryData::Exists(""));
  EXPECT_EQ(Furrowkin::PlayerCharacterData::Get(4), r->GetPlayerCharacter(4));
}

TEST_F(PlayerDataTest, ABagNeverGoesIntoABag) {
  {
    // The capture lasts only for this block, so just the messages of the content load are held
    // back.
    engine::LogCapture quiet;
    engine::AssetDatabase::Load(FURROWKIN_CONTENT_DIR);
  }
  Furrowkin::ItemData::Load("");
  // Whether an item is a bag comes from its item data, so the refusals below would prove nothing
  // if this item had not been loaded.
  ASSERT_NE(Furrowkin::ItemData::Get("bag"), nullptr);
  PlayerData r("x");
  auto main = r.GetInventory(InventoryType::Inventory, 0);
  auto bag = r.GetInventory(InventoryType::Bag, "b1");
  main->AddItemAt("bag", 0, 1, 1.0f, "b2");
  bag->AddItemAt("fiber", 3, 2, 1.0f, "f1");
  auto stack = main->GetInventoryItem(0);
  // A swap moves both sides, so the bag would end up in the other inventory whichever one is named
  // first. Both orders have to be refused, with both slots left as they were.
  r.SwapInventoryItems(main.get(), 0, bag.get(), 3); // the bag would land in the bag
  r.SwapInventoryItems(bag.get(), 3, main.get(), 0); // the same swap seen from the bag
  EXPECT_EQ(main->GetInventoryItem(0), stack);
  EXPECT_EQ(bag->GetInventoryItem(3)->item_id, "fiber");
  auto chest = r.GetInventory(InventoryType::Storage, "c1");
  r.SwapInventoryItems(main.get(), 0, chest.get(), 1); // a bag may go into a chest
  EXPECT_EQ(chest->GetInventoryItem(1), stack);
}

TEST_F(PlayerDataTest, DeletingTheLoadedSaveStartsAFreshRecordFirst) {
  PlayerData* r = PlayerData::NewGame("farm");
  r->day = 5;
  r->Save();
  ASSERT_TRUE(PlayerData::HasSave("farm"));
  // Deleting the save that is loaded also replaces the current record: the name stays "farm", but
  // the day falls back from 5 to 1.
  PlayerData::Delete("farm");
  EXPECT_FALSE(PlayerData::HasSave("farm"));
  ASSERT_NE(PlayerData::Get(), nullptr);
  EXPECT_NE(PlayerData::Get(), r);
  EXPECT_EQ(PlayerData::Get()->day, 1);
  EXPECT_EQ(PlayerData::Get()->filename, "farm");
}

TEST_F(PlayerDataTest, AnUnreadableSaveIsKeptAsideBeforeANewOneReplacesIt) {
  ASSERT_TRUE(engine::WriteFileAtomic(folder_ / "player.furrowkin", "not a save"));
  engine::LogCapture log;
  // Preferences are empty, so the last save is the default name "player", which is the damaged
  // file. LoadLast logs the failure and returns a new record under that name.
  PlayerData* r = PlayerData::LoadLast();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(log.Contains("Error Loading Data "));
  EXPECT_EQ(r->filename, "player");
  r->Save();
  // By the end of the save the unreadable bytes sit under a name of their own, and the Load below
  // shows that a good file has taken their place.
  EXPECT_EQ(engine::ReadFile(folder_ / "player.furrowkin.bad").value_or(""), "not a save");
  PlayerData::Unload();
  ASSERT_NE(PlayerData::Load("player"), nullptr);
}

TEST_F(PlayerDataTest, AnInterruptedSaveKeepsThePreviousFile) {
  PlayerData* r = PlayerData::NewGame("farm");
  r->day = 2;
  r->Save();
  r->day = 3;
  // Makes the second save break off during its write. The record in memory is at day 3, but the
  // file must still hold the complete save of day 2.
  engine::SetWriteInterruptForTesting(true);
  r->Save();
  engine::SetWriteInterruptForTesting(false);
  // Drops the record with day 3, so that Load has to read the file.
  PlayerData::Unload();
  ASSERT_NE(PlayerData::Load("farm"), nullptr);
  EXPECT_EQ(PlayerData::Get()->day, 2);
}

// A save that cannot be written is a failure all the way: false, logged,
// and nothing changes (the current record keeps its name, the preferences
// keep the last save that was written).
TEST_F(PlayerDataTest, ASaveThatCannotBeWrittenChangesNothing) {
  struct Case {
    const char* what;
    std::string name;
    const char* blocker; // a folder made where the file would go, or nullptr
  } cases[] = {
      {"a folder stands where the file goes", "blocked", "blocked.furrowkin"},
      {"a blank name", "   ", nullptr},
      {"an empty name", "", nullptr},
      {"a name with a folder", "a/b", nullptr},
  };
  PlayerData::NewGame("kept");
  ASSERT_TRUE(PlayerData::Save("kept", PlayerData::Get()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.blocker) std::filesystem::create_directories(folder_ / c.blocker);
    engine::LogCapture log;
    EXPECT_FALSE(PlayerData::Save(c.name, PlayerData::Get()));
    EXPECT_TRUE(log.Contains("Error Saving Data"));
    EXPECT_EQ(PlayerData::GetLastSave(), "kept");
    EXPECT_EQ(PlayerData::Get()->filename, "kept");
    EXPECT_FALSE(std::filesystem::exists(folder_ / " .furrowkin"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / ".furrowkin"));
  }
  EXPECT_TRUE(PlayerData::Get()->Save()) << "the record still saves under its own name";
}

} // namespace
