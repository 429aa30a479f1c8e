#include "data_test_fixture.h"

#include "game/data/content_check.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace fk_test {
namespace {

using Furrowkin::CheckContent;

// One problem per line, with warnings marked, for the message of a failed expectation.
std::string Describe(const std::vector<engine::ContentProblem>& problems) {
  std::string out;
  for (const engine::ContentProblem& p : problems)
    out += (p.warning ? "warning: " : "") + p.ToString() + "\n";
  return out;
}

std::string MeshTemplate(const std::string& mesh) {
  return R"({"$type": "Template", "root": {"name": "t", "components": [)"
         R"({"type": "MeshFilter", "mesh": ")" +
         mesh + R"("}]}})";
}

std::string ProviderTemplate(const std::string& fields) {
  return R"({"$type": "Template", "root": {"name": "t", "components": [)"
         R"({"type": "ItemProvider", )" +
         fields + "}]}}";
}

// Every case is one small content folder with one fault; the check must
// name the file and the field of that fault.
TEST(ContentCheckTest, NamesTheFileAndFieldOfEachFault) {
  const std::string group = R"({"$type": "GroupData", "group_id": "g"})";
  const std::string tpl = R"({"$type": "Template", "root": {"name": "t"}})";
  const std::string level = R"({"$type": "LevelData", "id": "farming", "level": 1})";
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::string file, field, says;
  };
  const Case cases[] = {
      {"missing reference",
       {{"items/a.json", R"({"$type": "ItemData", "id": "a", "container_data": "items/none"})"}},
       "items/a.json",
       "container_data",
       "items/none"},
      {"missing id",
       {{"items/a.json", R"({"$type": "ItemData", "title": "A"})"}},
       "items/a.json",
       "id",
       "missing"},
      {"id of two kinds",
       {{"constructions/a.json",
         R"({"$type": "ConstructionData", "id": "a", "construction_prefab": "templates/t"})"},
        {"items/a.json", R"({"$type": "ItemData", "id": "a"})"},
        {"templates/t.json", tpl}},
       "items/a.json",
       "id",
       "constructions/a.json"},
      {"unknown level track",
       {{"items/a.json",
         R"({"$type": "ItemData", "id": "a", "craft_xp": 5, "craft_xp_type": "cooking"})"},
        {"levels/farming_1.json", level}},
       "items/a.json",
       "craft_xp_type",
       "cooking"},
      {"construction without template",
       {{"constructions/a.json", R"({"$type": "ConstructionData", "id": "a"})"}},
       "constructions/a.json",
       "construction_prefab",
       "template"},
      {"empty list entry",
       {{"items/a.json", R"({"$type": "ItemData", "id": "a", "groups": ["groups/g", null]})"},
        {"groups/g.json", group}},
       "items/a.json",
       "groups[1]",
       "GroupData"},
      {"missing sound file",
       {{"items/a.json", R"({"$type": "ItemData", "id": "a", "craft_sound": "sounds/none.wav"})"}},
       "items/a.json",
       "craft_sound",
       "sounds/none.wav"},
      {"loot chance above one",
       {{"items/a.json", R"({"$type": "ItemData", "id": "a"})"},
        {"loot/a.json", R"({"$type": "LootData", "item": "items/a", "probability": 1.5})"}},
       "loot/a.json",
       "probability",
       "0 to 1"},
      {"equipment without slot",
       {{"items/a.json", R"({"$type": "ItemData", "id": "a", "type": "Equipment"})"}},
       "items/a.json",
       "equip_slot",
       "slot"},
      {"enum name unknown",
       {{"items/a.json", R"({"$type": "ItemData", "id": "a", "type": "Edible"})"}},
       "items/a.json",
       "type",
       "Edible"},
      {"level listed twice",
       {{"levels/a.json", level}, {"levels/b.json", level}},
       "levels/b.json",
       "level",
       "levels/a.json"},
      {"garbage icon picture",
       {{"items/a.json", R"({"$type": "ItemData", "id": "a", "icon": "icons/a.png"})"},
        {"icons/a.png", "not a picture"}},
       "items/a.json",
       "icon",
       "icons/a.png"},
      {"model that is not JSON",
       {{"templates/t.json", MeshTemplate("meshes/m.gltf")}, {"meshes/m.gltf", "{not json"}},
       "templates/t.json",
       "t: MeshFilter.mesh",
       "meshes/m.gltf"},
      {"JSON that is no model",
       {{"templates/t.json", MeshTemplate("meshes/m.gltf")},
        {"meshes/m.gltf", R"({"asset": {"version": "2.0"}})"}},
       "templates/t.json",
       "t: MeshFilter.mesh",
       "meshes/m.gltf"},
      {"missing model",
       {{"templates/t.json", MeshTemplate("meshes/none.glb")}},
       "templates/t.json",
       "t: MeshFilter.mesh",
       "meshes/none.glb"},
      {"refill time of zero",
       {{"templates/t.json", ProviderTemplate("\"item_spawn_time\": 0")}},
       "templates/t.json",
       "root.components[0].item_spawn_time",
       "from 0.01"},
      {"negative refill time",
       {{"templates/t.json", ProviderTemplate("\"item_spawn_time\": -1")}},
       "templates/t.json",
       "root.components[0].item_spawn_time",
       "from 0.01"},
      {"negative item count",
       {{"templates/t.json", ProviderTemplate("\"item_max\": -3")}},
       "templates/t.json",
       "root.components[0].item_max",
       "from 1 to 1000"},
      {"a billion items",
       {{"templates/t.json", ProviderTemplate("\"item_max\": 1e9")}},
       "templates/t.json",
       "root.components[0].item_max",
       "from 1 to 1000"},
      {"clock standing still",
       {{"settings/game_data.json", R"({"$type": "GameData", "game_time_mult": 0})"}},
       "settings/game_data.json",
       "game_time_mult",
       "more than 0"},
      {"clock beyond any use",
       {{"settings/game_data.json", R"({"$type": "GameData", "game_time_mult": 1e30})"}},
       "settings/game_data.json",
       "game_time_mult",
       "to 3600"},
      {"day starting after midnight",
       {{"settings/game_data.json", R"({"$type": "GameData", "start_day_time": 30})"}},
       "settings/game_data.json",
       "start_day_time",
       "from 0 to 24"},
      {"day ending before it began",
       {{"settings/game_data.json", R"({"$type": "GameData", "end_day_time": -4})"}},
       "settings/game_data.json",
       "end_day_time",
       "from 0 to 24"},
      {"abstract action",
       {{"actions/a.json", R"({"$type": "SAction", "title": "Do"})"}},
       "actions/a.json",
       "$type",
       "abstract"},
  };
  for (const Case& c : cases) {
    std::filesystem::path folder = ScratchFolder("check");
    for (const auto& [file, text] : c.files) WriteFile(folder, file, text);
    WriteFile(folder, "build.json", R"({"scenes": []})");
    engine::LogCapture quiet;
    std::vector<engine::ContentProblem> problems = CheckContent(folder);
    bool found = false;
    for (const engine::ContentProblem& p : problems) {
      found |= !p.warning && p.file == c.file && p.field == c.field &&
               p.message.find(c.says) != std::string::npos;
    }
    EXPECT_TRUE(found) << c.name << ": expected " << c.file << ": " << c.field << ": ..." << c.says
                       << "...\ngot:\n"
                       << Describe(problems);
  }
}

// Switched on, the rule names each definition whose template is still an
// empty placeholder; a filled template and the rule switched off pass.
TEST(ContentCheckTest, EmptyPlaceholderTemplatesFailOnlyWhenTheRuleIsOn) {
  std::filesystem::path folder = ScratchFolder("placeholders");
  WriteFile(folder, "build.json", R"({"scenes": []})");
  WriteFile(folder, "templates/empty.json", R"({"$type": "Template", "root": {"name": "Cow"}})");
  WriteFile(
      folder, "templates/cow.json",
      R"({"$type": "Template", "root": {"name": "Cow", "components": [{"type": "UniqueID"}]}})");
  WriteFile(folder, "animals/calf.json",
            R"({"$type": "CharacterData", "id": "calf", "character_prefab": "templates/empty"})");
  WriteFile(folder, "animals/cow.json",
            R"({"$type": "CharacterData", "id": "cow", "character_prefab": "templates/cow"})");
  engine::LogCapture quiet;
  EXPECT_TRUE(CheckContent(folder).empty()) << Describe(CheckContent(folder));
  Furrowkin::ContentCheckOptions strict;
  strict.require_filled_templates = true;
  std::vector<engine::ContentProblem> problems = CheckContent(folder, strict);
  ASSERT_EQ(problems.size(), 1u) << Describe(problems);
  EXPECT_EQ(problems[0].file, "animals/calf.json");
  EXPECT_EQ(problems[0].field, "character_prefab");
  EXPECT_NE(problems[0].message.find("templates/empty"), std::string::npos);
}

TEST(ContentCheckTest, FixtureContentIsCleanExceptItsDuplicateHoe) {
  engine::LogCapture quiet;
  std::vector<engine::ContentProblem> problems = CheckContent(DataFixture("catalogue"));
  // Has to stop the test on a wrong count, because the next lines index the first problem.
  ASSERT_EQ(problems.size(), 1u) << Describe(problems);
  // The copy is blamed, in line with the catalogue, which keeps items/hoe.
  EXPECT_EQ(problems[0].file, "items/hoe_copy.json");
  EXPECT_EQ(problems[0].field, "id");
}

TEST(ContentCheckTest, BundledContentPasses) {
  engine::LogCapture quiet;
  std::vector<engine::ContentProblem> problems = CheckContent(FURROWKIN_CONTENT_DIR);
  // Stricter than the table test: even a warning fails here.
  EXPECT_TRUE(problems.empty()) << Describe(problems);
}

} // namespace
} // namespace fk_test
