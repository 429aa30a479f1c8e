#pragma once
// A tiny headless field for the crop, crafting and action tests: the content
// of tests/data/content/crops (a turnip counted in game hours, a bean counted
// in days, a single-stage bush, soil tiles, a fence, a well, recipes and a
// player with inventory, attributes, crafting and a hoe), a physics world, a
// new game record and the field scene (controller and floor) started.

#include "game/game_fixture.h"

#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/core/player_data.h"
#include "game/core/the_data.h"
#include "game/core/unique_id.h"
#include "game/crops/plant.h"
#include "game/crops/soil.h"
#include "game/data/item_data.h"
#include "game/data/plant_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_craft.h"
#include "game/player/player_character_inventory.h"
#include "game/world/construction.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace fk_crops {

inline std::filesystem::path CropsContent() {
  return std::filesystem::path(FURROWKIN_SOURCE_DIR) / "tests/data/content/crops";
}

class CropTest : public fk_test::PhysicsGameFixture {
protected:
  CropTest() : PhysicsGameFixture(CropsContent(), "furrowkin-crop-tests", "field") {}

  void SetUp() override {
    PhysicsGameFixture::SetUp();
    StartField();
  }

  // ---- the world ----
  // Enough frames for every half-second update to run once more.
  static void SlowUpdate() { Frames(40); }
  // Loads the field (controller, floor, a scene-placed bush) and runs its
  // first frame.
  static void StartField() {
    engine::LogCapture quiet; // the field has no UI root, audio or menus
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("field"));
    Frame();
  }
  // Saves the record, forgets it, reads it back and starts the field again.
  static void SaveAndReload() {
    Furrowkin::PlayerData::Save("field", Furrowkin::PlayerData::Get());
    Furrowkin::PlayerData::Unload();
    ASSERT_NE(Furrowkin::PlayerData::Load("field"), nullptr);
    StartField();
  }
  // The clock at game hour `total` (day 1 starts at 0).
  static void SetTotalTime(float total) {
    Record().day = 1 + static_cast<int>(total / 24.0f);
    Record().day_time = total - static_cast<float>(Record().day - 1) * 24.0f;
  }

  // ---- things in it ----
  template <typename T> static T* Asset(const std::string& path) {
    return engine::AssetDatabase::Get<T>(path);
  }
  static const Furrowkin::PlantData* Crop(const std::string& id) {
    return Furrowkin::PlantData::Get(id);
  }
  static const Furrowkin::ItemData* Item(const std::string& id) {
    return Furrowkin::ItemData::Get(id);
  }
  // A sown plant, recorded, after its first frame.
  static Furrowkin::Plant* Sow(const std::string& crop, glm::vec3 pos, int stage = 0) {
    Furrowkin::Plant* plant = Furrowkin::Plant::Create(Crop(crop), pos, stage);
    Frame();
    return plant;
  }
  // A soil tile built at `pos`.
  static Furrowkin::Soil* Till(glm::vec3 pos) {
    auto* data = Furrowkin::ConstructionData::Get("tilled");
    Furrowkin::Construction* tile = Furrowkin::Construction::Create(data, pos);
    Frame();
    return tile ? tile->gameObject().GetComponent<Furrowkin::Soil>() : nullptr;
  }
  // The live plant recorded under `uid` (its stage object changes as it grows).
  static Furrowkin::Plant* PlantAt(const std::string& uid) {
    return Furrowkin::Plant::GetByUID(uid);
  }
  // A player from templates/player with full energy, after its first frame.
  static Furrowkin::PlayerCharacter* SpawnPlayer(glm::vec3 pos = glm::vec3(0.0f), int id = 0) {
    auto* prefab = Asset<engine::Template>("templates/player");
    engine::GameObject* object = prefab->Instantiate(pos, glm::quat(1, 0, 0, 0));
    auto* player = object->GetComponent<Furrowkin::PlayerCharacter>();
    player->player_id = id;
    Frame();
    player->Data()->SetAttributeValue(Furrowkin::AttributeType::Energy, 100.0f, 100.0f);
    return player;
  }
  static Furrowkin::PlayerCharacterInventory* InventoryOf(Furrowkin::PlayerCharacter* player) {
    return player->gameObject().GetComponent<Furrowkin::PlayerCharacterInventory>();
  }
  static Furrowkin::PlayerCharacterCraft* CraftOf(Furrowkin::PlayerCharacter* player) {
    return player->gameObject().GetComponent<Furrowkin::PlayerCharacterCraft>();
  }
  static void Equip(Furrowkin::PlayerCharacter* player, const std::string& item_id) {
    const Furrowkin::ItemData* item = Item(item_id);
    player->GetEquipData()->EquipItem(item->equip_slot, item_id, item->durability,
                                      Furrowkin::UniqueID::GenerateUniqueID(11, 17));
  }
  static float Energy(Furrowkin::PlayerCharacter* player) {
    return player->Data()->GetAttributeValue(Furrowkin::AttributeType::Energy);
  }
};

} // namespace fk_crops
