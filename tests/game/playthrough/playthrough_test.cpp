// A few days on the bundled farm, played through the furrowkin program by
// scripted input alone: from a new game the farmer equips the hoe, tills a
// tile of the garden, sows a radish there, waters it, sleeps in the bed
// until the next morning (the day changes, the game saves and the farm
// reloads), waters and sleeps again until the radish is ripe, harvests and
// eats it and builds a fence. Then this process reads the save the program
// left and starts the farm from it: every saved object, the inventory and
// the day must be as the game left them.
//
// Where to click is not written down by hand: a first, in-process look at
// the farm's HUD (`Layout`) finds the screen points of the slots and menu
// buttons, so the script keeps working when the HUD is laid out anew.

#include "tests/game/shipped_game.h"
#include "tests/shell_quote.h"

#include "engine/audio/audio_system.h"
#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/core/player_data.h"
#include "game/core/unique_id.h"
#include "game/crops/plant.h"
#include "game/crops/soil.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/ui/action_selector.h"
#include "game/ui/action_selector_button.h"
#include "game/ui/action_selector_ui.h"
#include "game/ui/equip_panel.h"
#include "game/ui/inventory_panel.h"
#include "game/ui/item_slot.h"
#include "game/world/construction.h"
#include "game/world/selectable.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using fk_test::Quote;
using namespace Furrowkin;

constexpr float kFrame = 1.0f / 60.0f;

// The farm's layout that the script relies on (content/scenes/farm.json).
const glm::vec3 kGardenTile(-4.0f, 0.0f, -5.0f); // a tile of the garden patch
const glm::vec3 kFenceSpot(-1.0f, 0.0f, -7.0f);  // open grass south of the garden
const glm::vec3 kHouseDoor(-8.0f, 1.1f, 1.0f);

using Engine = fk_test::ShippedGameEngine;

glm::vec2 ScreenCenter(const engine::Component* element) {
  const auto* rect =
      element ? element->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  glm::vec3 c = rect ? rect->WorldCenter() : glm::vec3(0.0f);
  return glm::vec2(c.x, c.y);
}

// The first button the menu shows, or nullptr.
template <typename Menu> ActionSelectorButton* FirstButton(Menu* menu) {
  for (auto* button : menu->gameObject().template GetComponentsInChildren<ActionSelectorButton>())
    if (button->active) return button;
  return nullptr;
}

// Where the script clicks, read from a new game of the farm in this
// process: the screen points of the inventory slots holding the starting
// items, of the hand slot and of the first button of each slot's item menu,
// and the world point of the first button of the bed's menu.
struct Layout {
  std::vector<glm::vec2> slots;      // the main inventory's slots, by index
  std::vector<glm::vec2> slot_menus; // the first button of the item menu beside each slot
  glm::vec2 hand{0.0f};
  int hoe = -1, can = -1, seeds = -1, fences = -1; // slots of the starting items
  int first_free = -1;                             // the first slot left empty
  glm::vec3 bed{0.0f};
  glm::vec3 bed_menu_offset{0.0f}; // from the bed to its menu's first button
  std::string problem;

  static constexpr int kSlots = 10;

  glm::vec2 Slot(int index) const { return slots.at(static_cast<size_t>(index)); }
  glm::vec2 SlotMenu(int index) const { return slot_menus.at(static_cast<size_t>(index)); }

  static Layout Read() {
    Layout layout;
    Engine engine;
    PlayerData::Unload();
    PlayerData::NewGame("layout");
    {
      engine::LogCapture quiet;
      if (!engine::SceneManager::LoadSceneNow("farm")) {
        layout.problem = "the build has no farm scene";
        return layout;
      }
      Engine::Frames(30);
    }
    layout.ReadHud();
    if (layout.problem.empty()) layout.ReadBed();
    PlayerData::Unload();
    return layout;
  }

private:
  void ReadHud() {
    InventoryPanel* inventory = InventoryPanel::Get(0);
    EquipPanel* equipment = EquipPanel::Get(0);
    ActionSelectorUI* menu = ActionSelectorUI::Get(0);
    PlayerCharacter* player = PlayerCharacter::Get(0);
    if (!inventory || !equipment || !menu || !player) {
      problem = "the farm has no player, HUD panels or item menu";
      return;
    }
    std::shared_ptr<InventoryData> items = player->GetInventoryData();
    for (int slot = 0; slot < kSlots; ++slot) {
      const ItemData* item = items->GetItem(slot);
      std::string id = item ? item->id : "";
      if (id == "hoe") hoe = slot;
      if (id == "watering_can") can = slot;
      if (id == "radish_seed") seeds = slot;
      if (id == "fence_item") fences = slot;
      if (!item && first_free < 0) first_free = slot;
      // Every menu is read with a radish in its slot: Eat, Split, Drop.
      items->RemoveItemAt(slot, 99);
      items->AddItemAt("radish", slot, 2, 1.0f, "layout");
      Engine::Frames(8); // the panel redraws the slot
      menu->Show(inventory->GetSlotByIndex(slot));
      Engine::Frames(20);
      slots.push_back(ScreenCenter(inventory->GetSlotByIndex(slot)));
      slot_menus.push_back(ScreenCenter(FirstButton(menu)));
      menu->Hide(true);
      Engine::Frames(2);
    }
    hand = ScreenCenter(equipment->GetSlotByIndex(static_cast<int>(EquipSlot::Hand)));
    if (hoe < 0 || can < 0 || seeds < 0 || fences < 0 || first_free < 0)
      problem = "a new farmer lacks the hoe, the watering can, radish seeds or fences";
    // Equipping the hoe leaves its slot as the first empty one (the starting
    // items fill the first slots).
    if (hoe >= 0 && hoe < first_free) first_free = hoe;
  }

  void ReadBed() {
    ActionSelector* menu = ActionSelector::Get(0);
    PlayerCharacter* player = PlayerCharacter::Get(0);
    Selectable* found = nullptr;
    for (Selectable* s : Selectable::GetAll())
      if (s->gameObject().name() == "Bed") found = s;
    if (!menu || !found) {
      problem = "the farm has no bed or no world menu";
      return;
    }
    bed = found->GetPosition();
    player->Teleport(bed + glm::vec3(1.2f, 0.0f, 0.0f));
    Engine::Frames(5);
    menu->Show(player, found, bed);
    Engine::Frames(20);
    for (auto* button : menu->gameObject().GetComponentsInChildren<ActionSelectorButton>(true)) {
      if (!button->active) continue;
      const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
      bed_menu_offset = (rect ? rect->WorldCenter() : button->transform().Position()) - bed;
      return;
    }
    problem = "the bed's menu shows no button";
  }

  static ActionSelectorButton* FirstButton(ActionSelectorUI* menu) {
    for (auto* button : menu->gameObject().GetComponentsInChildren<ActionSelectorButton>(true))
      if (button->active) return button;
    return nullptr;
  }
};

// The script: one line per command, with a comment per step.
class Script {
public:
  void Comment(const std::string& text) { text_ += "# " + text + "\n"; }
  void Wait(float seconds) {
    text_ += fmt::format("wait {}s\n", seconds);
    frames_ += static_cast<int>(std::lround(seconds / kFrame));
  }
  void Click(glm::vec2 at, const char* button = "left") {
    text_ += fmt::format("click screen {} {} {}\nwait 6f\n", at.x, at.y, button);
    frames_ += 6;
  }
  void Tap(glm::vec3 at) {
    text_ += fmt::format("tap world {} {} {}\nwait 6f\n", at.x, at.y, at.z);
    frames_ += 6;
  }
  // Opens the item menu of a slot and, once it has grown to its size,
  // chooses its first entry.
  void FirstItemAction(glm::vec2 slot, glm::vec2 first_button) {
    Click(slot, "right");
    Wait(0.5f);
    Click(first_button);
  }
  const std::string& Text() const { return text_; }
  // How long the script plays, in frames.
  int Frames() const { return frames_; }

private:
  std::string text_;
  int frames_ = 0;
};

class PlaythroughTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / "furrowkin-playthrough";
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "layout");
    fs::create_directories(dir_ / "game");
    engine::SetDataFolder(dir_ / "layout");
    engine::LogCapture quiet;
    engine::AssetDatabase::Load(FURROWKIN_CONTENT_DIR);
  }
  void TearDown() override {
    PlayerData::Unload();
    if (!HasFailure()) fs::remove_all(dir_);
  }

  // Runs the game headless on the script; its exit status. The output goes
  // to game.log beside the save.
  int Play(const std::string& script, int frames) {
    std::ofstream(dir_ / "play.txt") << script;
    std::string command = fmt::format(
        "{} --headless --content {} --data-dir {} --scene farm --seed 7 --frames {} --input {} "
        "--save season >{} 2>&1",
        Quote(FURROWKIN_PROGRAM), Quote(FURROWKIN_CONTENT_DIR), Quote((dir_ / "game").string()),
        frames, Quote((dir_ / "play.txt").string()), Quote((dir_ / "game.log").string()));
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string GameLog() const {
    std::ifstream in(dir_ / "game.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
};

TEST_F(PlaythroughTest, ARadishFromBareGrassToSupperAndAFenceAllComeBackFromTheSave) {
  const Layout layout = Layout::Read();
  ASSERT_EQ(layout.problem, "");
  const glm::vec3 crop = kGardenTile + glm::vec3(0.0f, 0.15f, 0.0f);
  const glm::vec3 bed_button = layout.bed + layout.bed_menu_offset;

  Script play;
  play.Comment("Day 1: the hoe in hand, a tile tilled, a radish sown and watered.");
  play.Wait(1.5f);
  play.Click(layout.Slot(layout.hoe));
  play.Click(layout.hand);
  play.Tap(kGardenTile);
  play.Wait(4.0f);
  play.FirstItemAction(layout.Slot(layout.seeds), layout.SlotMenu(layout.seeds));
  play.Tap(kGardenTile);
  play.Wait(3.0f);
  play.Click(layout.Slot(layout.can));
  play.Click(layout.hand);
  play.Tap(crop);
  play.Wait(4.0f);
  auto sleep_until_morning = [&](const char* day) {
    play.Comment(std::string("To bed, through the front door; ") + day + " begins.");
    play.Tap(kHouseDoor);
    play.Wait(4.0f);
    play.Tap(layout.bed + glm::vec3(0.0f, 0.3f, 0.0f));
    play.Wait(4.0f);
    play.Tap(bed_button);
    play.Wait(5.0f);
  };
  sleep_until_morning("day 2");
  // A morning starts on the doorstep, the garden in view: the first click
  // walks there.
  play.Comment("Day 2: the radish has grown a stage; water it again.");
  play.Tap(crop);
  play.Wait(5.0f);
  sleep_until_morning("day 3");
  play.Comment("Day 3: ripe. Harvest it, eat it, and put up a fence.");
  play.Tap(crop);
  play.Wait(5.0f);
  play.FirstItemAction(layout.Slot(layout.first_free), layout.SlotMenu(layout.first_free));
  play.Wait(1.0f);
  play.FirstItemAction(layout.Slot(layout.fences), layout.SlotMenu(layout.fences));
  play.Tap(kFenceSpot);
  play.Wait(5.0f);

  ASSERT_EQ(Play(play.Text(), play.Frames() + 60), 0) << GameLog();

  // ---- what the game left in its save ----
  engine::SetDataFolder(dir_ / "game");
  PlayerData::Unload();
  PlayerData* saved = PlayerData::Load("season");
  ASSERT_NE(saved, nullptr) << GameLog();
  EXPECT_EQ(saved->day, 3) << "two nights slept";
  auto built_at = [&](const std::string& id, glm::vec3 spot) -> std::string {
    for (const auto& entry : saved->built_constructions) {
      const BuiltConstructionData& b = *entry.value;
      if (b.construction_id == id && std::abs(b.pos.x - spot.x) < 0.01f &&
          std::abs(b.pos.z - spot.z) < 0.01f)
        return b.uid;
    }
    return "";
  };
  const std::string tile_uid = built_at("tilled_soil", kGardenTile);
  const std::string fence_uid = built_at("fence", kFenceSpot);
  EXPECT_FALSE(tile_uid.empty()) << "the garden tile was tilled";
  EXPECT_FALSE(fence_uid.empty()) << "the fence was built";
  EXPECT_EQ(saved->built_constructions.Count(), 2);
  EXPECT_EQ(saved->sowed_plants.Count(), 0) << "the radish was pulled";
  PlayerCharacterData* farmer = saved->GetPlayerCharacter(0);
  EXPECT_EQ(farmer->GetKillCount("radish_plant"), 1);
  InventoryData& bag = *saved->GetInventory(InventoryType::Inventory, 0);
  EXPECT_EQ(bag.CountItem("radish_seed"), 5) << "one sown";
  EXPECT_EQ(bag.CountItem("fence_item"), 1) << "one built";
  EXPECT_EQ(bag.CountItem("radish"), 0) << "harvested and eaten";
  EXPECT_EQ(bag.CountItem("hoe"), 1);
  InventoryData& worn = *saved->GetEquipInventory(InventoryType::Equipment, 0);
  ASSERT_TRUE(worn.HasEquippedItem(EquipSlot::Hand));
  EXPECT_EQ(worn.GetEquippedItem(EquipSlot::Hand)->item_id, "watering_can");
  EXPECT_FLOAT_EQ(worn.GetEquippedItem(EquipSlot::Hand)->durability, 18.0f) << "two waterings";

  // ---- the farm started from it in this process ----
  struct Slot {
    std::string item;
    int quantity;
  };
  std::vector<Slot> slots;
  for (int i = 0; i < bag.size; ++i) {
    std::shared_ptr<InventoryItemData> content = bag.GetInventoryItem(i);
    slots.push_back(content ? Slot{content->item_id, content->quantity} : Slot{"", 0});
  }
  const glm::vec3 farmer_at = farmer->position;
  const int saved_constructions = saved->built_constructions.Count();

  Engine engine;
  {
    engine::LogCapture quiet;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("farm"));
    Engine::Frames(30);
  }
  PlayerData& record = *PlayerData::Get();
  EXPECT_EQ(record.day, 3) << "loading is no new day";
  for (const auto& entry : record.built_constructions) {
    Construction* built = Construction::GetByUID(entry.key);
    ASSERT_NE(built, nullptr) << entry.value->construction_id << " " << entry.key;
    EXPECT_NEAR(glm::distance(built->transform().Position(), glm::vec3(entry.value->pos)), 0.0f,
                0.01f);
  }
  EXPECT_EQ(record.built_constructions.Count(), saved_constructions);
  Soil* tile = Soil::GetNearest(kGardenTile, 0.1f);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->gameObject().GetComponent<UniqueID>()->unique_id, tile_uid);
  for (Plant* plant : Plant::GetAll()) EXPECT_FALSE(plant->was_spawned) << "no sown plant is left";

  PlayerCharacter* player = PlayerCharacter::Get(0);
  ASSERT_NE(player, nullptr);
  EXPECT_LT(glm::distance(player->GetPosition(), farmer_at), 0.05f) << "where the farmer stood";
  InventoryPanel* shown = InventoryPanel::Get(0);
  ASSERT_NE(shown, nullptr);
  for (size_t i = 0; i < slots.size() && i < 10; ++i) {
    ItemSlot* slot = shown->GetSlotByIndex(static_cast<int>(i));
    ASSERT_NE(slot, nullptr);
    const ItemData* item = slot->GetItem();
    EXPECT_EQ(item ? item->id : "", slots[i].item) << "slot " << i;
    EXPECT_EQ(item ? slot->GetQuantity() : 0, slots[i].quantity) << "slot " << i;
  }
  std::shared_ptr<InventoryItemData> hand =
      player->GetEquipData()->GetEquippedItem(EquipSlot::Hand);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->item_id, "watering_can");
}

} // namespace
