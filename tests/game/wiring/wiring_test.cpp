// The shipped game started on the farm in this process, with the bundled
// content, the default avatar and the default UI: whatever a documented
// control, the player's death or the controller's scene start needs must be
// there and reach something that exists. A piece that comes with a later
// piece of work is listed as waiting: its check must still fail, so that the
// list is brought up to date when the piece lands.

#include "tests/game/shipped_game.h"

#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/input/input_script.h"
#include "game/actions/m_action.h"
#include "game/core/player_character_data.h"
#include "game/core/player_data.h"
#include "game/core/scene_restorers.h"
#include "game/core/the_game.h"
#include "game/creatures/animal_livestock.h"
#include "game/creatures/animal_wild.h"
#include "game/creatures/character.h"
#include "game/data/data_enums.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_attribute.h"
#include "game/player/player_character_combat.h"
#include "game/player/player_character_inventory.h"
#include "game/ui/craft_panel.h"
#include "game/ui/inventory_panel.h"
#include "game/ui/item_slot.h"
#include "game/ui/player_ui.h"
#include "game/ui/the_ui.h"
#include "game/world/craftable.h"
#include "game/world/selectable.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace fk_test {
namespace {

namespace fs = std::filesystem;
using namespace Furrowkin;

class WiringTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / "furrowkin-wiring";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::SetDataFolder(dir_);
    engine::LogCapture quiet;
    engine::AssetDatabase::Load(FURROWKIN_CONTENT_DIR);
  }
  void TearDown() override {
    game_.reset();
    PlayerData::Unload();
    fs::remove_all(dir_);
  }

  // A new game on the farm, `script` played from its first frame.
  void StartFarm(const std::string& script = "") {
    game_ = std::make_unique<ShippedGameEngine>(engine::InputScript::Parse(script, "wiring"));
    PlayerData::Unload();
    PlayerData::NewGame("wiring");
    engine::LogCapture quiet;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("farm"));
    ShippedGameEngine::Frames(30);
    player_ = PlayerCharacter::Get(0);
    ASSERT_NE(player_, nullptr) << "the farm has no player";
  }

  static void Seconds(float seconds) {
    ShippedGameEngine::Frames(static_cast<int>(seconds * 60.0f));
  }

  fs::path dir_;
  std::unique_ptr<ShippedGameEngine> game_;
  PlayerCharacter* player_ = nullptr;
};

TEST_F(WiringTest, DyingAtZeroHealthReachesTheGameOverPath) {
  StartFarm();
  auto* attributes = player_->gameObject().GetComponent<PlayerCharacterAttribute>();
  ASSERT_NE(attributes, nullptr);
  TheGame* controller = TheGame::Get();
  TheUI* ui = TheUI::Get();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(ui, nullptr);

  attributes->SetAttribute(AttributeType::Health, 0.0f);
  ShippedGameEngine::Frames(2);
  EXPECT_TRUE(player_->IsDead()) << "health at zero kills the character";
  EXPECT_FALSE(player_->IsControlsEnabled()) << "a dead character takes no input";
  EXPECT_FALSE(player_->IsMoving());
  EXPECT_FALSE(ui->IsMenuOpened()) << "the game-over screen waits two seconds";

  Seconds(2.2f);
  EXPECT_FALSE(controller->enabled()) << "the controller's frame step stops";
  EXPECT_TRUE(ui->IsMenuOpened()) << "the game-over panel shows";
}

TEST_F(WiringTest, ABiteHurtsThroughTheArmourAndFlashesTheScreen) {
  StartFarm();
  auto* combat = player_->gameObject().GetComponent<PlayerCharacterCombat>();
  auto* attributes = player_->gameObject().GetComponent<PlayerCharacterAttribute>();
  PlayerUI* hud = PlayerUI::Get(player_->player_id);
  ASSERT_NE(combat, nullptr);
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->damage_fx.Get(), nullptr) << "the HUD has its red flash";
  float health = attributes->GetAttributeValue(AttributeType::Health);
  combat->TakeDamage(8);
  ShippedGameEngine::Frames(2);
  EXPECT_FLOAT_EQ(attributes->GetAttributeValue(AttributeType::Health),
                  health - static_cast<float>(8 - combat->GetArmor()));
  EXPECT_TRUE(hud->damage_fx->IsVisible()) << "the screen flashes red";
}

// The documented controls (README "Controls"), each with what shows that it
// reached its handler. `waiting` names the piece of work that builds it.
struct Control {
  const char* input;
  const char* script;
  const char* effect;
  std::function<bool(PlayerCharacter&)> done;
  const char* waiting = nullptr;
  // What the control needs around the farmer, put there as the farm starts.
  std::function<void(PlayerCharacter&)> setup = nullptr;
};

// A rabbit that stays put, right in front of the farmer.
void RabbitInFront(PlayerCharacter& p) {
  auto* prefab = engine::AssetDatabase::Get<engine::Template>("templates/wild/rabbit");
  ASSERT_NE(prefab, nullptr);
  engine::GameObject* rabbit =
      prefab->Instantiate(p.GetPosition() + glm::vec3(0, 0, 1.2f), glm::quat(1, 0, 0, 0));
  rabbit->GetComponent<AnimalWild>()->behavior = AnimalBehavior::None;
}

TEST_F(WiringTest, EveryDocumentedControlReachesItsHandler) {
  const glm::vec3 kNowhere(1e9f);
  glm::vec3 start = kNowhere;
  const Control controls[] = {
      {"W", "key W down\nwait 30f\nkey W up\n", "the farmer walks",
       [&](PlayerCharacter& p) { return glm::distance(p.GetPosition(), start) > 0.2f; }},
      {"1 ... 9, 0", "key Alpha2 press\n", "the item bar's second slot is picked",
       [](PlayerCharacter& p) {
         InventoryPanel* bar = InventoryPanel::Get(p.player_id);
         return bar && bar->GetSelectedSlotIndex() == 1;
       }},
      {"Escape", "key Escape press\n", "the pause menu opens",
       [](PlayerCharacter&) {
         TheUI* ui = TheUI::Get();
         return ui && ui->IsMenuOpened();
       }},
      {"C", "key C press\n", "the crafting panel opens",
       [](PlayerCharacter& p) {
         CraftPanel* bar = CraftPanel::Get(p.player_id);
         return bar && bar->IsVisible();
       }},
      // The rabbit is put down as the farm has started; the key comes later.
      {"Left Shift", "wait 30f\nkey LeftShift press\n", "the farmer attacks the rabbit in front",
       [](PlayerCharacter& p) { return p.IsBusy(); }, nullptr, &RabbitInFront},
      {"Left Ctrl", "key LeftControl press\n", "the farmer jumps",
       [](PlayerCharacter& p) { return p.IsJumping(); }, "the jumping mode"},
  };
  for (const Control& control : controls) {
    SCOPED_TRACE(control.input);
    // The farm takes 30 frames to start; the input comes after.
    StartFarm(std::string("wait 35f\n") + control.script + "wait 20f\n");
    start = player_->GetPosition();
    if (control.setup) control.setup(*player_);
    bool reached = false;
    for (int frame = 0; frame < 60 && !reached; ++frame) {
      ShippedGameEngine::Frames(1);
      reached = control.done(*player_);
    }
    // The rest of the script plays out, so that no key stays held into the
    // next control's run.
    ShippedGameEngine::Frames(60);
    if (control.waiting) {
      std::cout << "waiting: " << control.input << " (" << control.effect << ") comes with "
                << control.waiting << "\n";
      EXPECT_FALSE(reached) << control.effect << " works now: take it off the waiting list";
    } else {
      EXPECT_TRUE(reached) << control.effect;
    }
  }
}

// The pasture of the shipped farm: the cow gives its milk to a bucket from
// the item bar, and comes back from the save once.
TEST_F(WiringTest, TheFarmsCowIsMilkedIntoABucketAndItsAnimalsComeBackOnce) {
  StartFarm();
  auto find = [](const std::string& id) -> Character* {
    for (Character* c : Character::GetAll())
      if (c->data && c->data->id == id) return c;
    return nullptr;
  };
  Character* cow = find("cow");
  ASSERT_NE(cow, nullptr) << "the pasture has a cow";
  ASSERT_NE(find("calf"), nullptr);
  ASSERT_NE(find("chicken"), nullptr);
  auto* livestock = cow->gameObject().GetComponent<AnimalLivestock>();
  PlayerData::Get()->SetCustomInt(livestock->GetSubUID("product"), 1);

  auto* inventory = player_->gameObject().GetComponent<PlayerCharacterInventory>();
  inventory->GainItem(ItemData::Get("bucket"), 1);
  InventoryPanel* bar = InventoryPanel::Get(0);
  ASSERT_NE(bar, nullptr);
  ItemSlot* bucket_slot = nullptr;
  for (int i = 0; i < player_->GetInventoryData()->size && !bucket_slot; ++i)
    if (const ItemData* item = player_->GetInventoryData()->GetItem(i);
        item && item->id == "bucket")
      bucket_slot = bar->GetSlotByIndex(i);
  ASSERT_NE(bucket_slot, nullptr);
  Selectable* target = cow->GetSelectable();
  const MAction* milk = ItemData::Get("bucket")->FindMergeAction(
      [target](const GroupData* group) { return target->HasGroup(group); });
  ASSERT_NE(milk, nullptr) << "the bucket has its merge with the cow";
  ASSERT_TRUE(milk->CanDoAction(player_, bucket_slot, target));
  milk->DoAction(player_, bucket_slot, target);
  Seconds(1.0f);
  EXPECT_EQ(player_->GetInventoryData()->CountItem("milk_bucket"), 1);
  EXPECT_EQ(player_->GetInventoryData()->CountItem("bucket"), 0);

  const std::string cow_uid = cow->GetUID();
  PlayerData::Save("wiring", PlayerData::Get());
  PlayerData::Unload();
  ASSERT_NE(PlayerData::Load("wiring"), nullptr);
  {
    engine::LogCapture quiet;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("farm"));
  }
  ShippedGameEngine::Frames(30);
  int cows = 0;
  for (const Character* c : Character::GetAll()) cows += c->GetUID() == cow_uid ? 1 : 0;
  EXPECT_EQ(cows, 1);
}

TEST_F(WiringTest, EachKindTheControllerRecreatesHasItsRestorer) {
  struct Kind {
    RestoreKind kind;
    const char* owner;   // the class that must have registered it
    const char* waiting; // or the work that brings it
  };
  const Kind kinds[] = {
      {RestoreKind::Constructions, "Construction", nullptr},
      {RestoreKind::Players, "PlayerCharacter", nullptr},
      {RestoreKind::Pets, "PlayerCharacter", nullptr},
      {RestoreKind::Characters, "Character", nullptr},
      {RestoreKind::Plants, "Plant", nullptr},
      {RestoreKind::SpawnedObjects, "Spawnable", nullptr},
      {RestoreKind::Items, "Item", nullptr},
      {RestoreKind::Regrowth, "Regrowth", nullptr},
  };
  static_assert(sizeof(kinds) / sizeof(kinds[0]) == kRestoreKindCount);
  for (const Kind& k : kinds) {
    const SceneRestorer& entry = SceneRestorers::Get(k.kind);
    SCOPED_TRACE(SceneRestorers::KindName(k.kind));
    if (k.waiting) {
      std::cout << "waiting: restorer " << SceneRestorers::KindName(k.kind) << " comes with "
                << k.waiting << "\n";
      EXPECT_EQ(entry.owner, nullptr) << "registered now: take it off the waiting list";
      continue;
    }
    ASSERT_NE(entry.owner, nullptr);
    EXPECT_EQ(std::string(entry.owner), k.owner);
    EXPECT_TRUE(entry.restore || entry.place);
  }
  // The makers of craftables above the world objects.
  EXPECT_NE(Craftable::GetMaker(CraftableKind::Plant).create, nullptr);
  EXPECT_NE(Craftable::GetMaker(CraftableKind::Character).create, nullptr);
  EXPECT_NE(Craftable::GetMaker(CraftableKind::Character).create_build_mode, nullptr);
}

} // namespace
} // namespace fk_test
