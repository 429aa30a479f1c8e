/*
 * Tests how JSON files and registered file kinds become assets, and how bad ones are reported. The
 * first group of tests loads the checked-in "basic" folder and looks assets up by path and class;
 * the others write a few files to a temporary folder and load that. Results are read from the
 * database, from its problem list and from captured log lines. The database is global and a Load
 * replaces its content, so each test starts from an unloaded one.
 */
#include "content_test_types.h"

#include "engine/content/content_dump.h"
#include "engine/core/mathf.h"

#include <memory>

namespace fk_test {
namespace {

using engine::AssetDatabase;

// Loads the "basic" content for each test. The log capture has to start before Load, because the
// error lines the tests count are written while loading.
class AssetDatabaseTest : public ContentTest {
protected:
  void SetUp() override {
    ContentTest::SetUp();
    log_ = std::make_unique<engine::LogCapture>();
    AssetDatabase::Load(TestContent("basic"));
  }
  std::unique_ptr<engine::LogCapture> log_;
};

TEST_F(AssetDatabaseTest, LoadsFieldsOfEveryKind) {
  auto* hoe = AssetDatabase::Get<TestTool>("items/hoe");
  ASSERT_NE(hoe, nullptr);
  EXPECT_EQ(hoe->asset_path(), "items/hoe");
  EXPECT_EQ(hoe->asset_name(), "hoe");
  EXPECT_EQ(hoe->id, "hoe");
  EXPECT_EQ(hoe->type, Kind::Fancy); // "$type" names the class, so "type" is a field
  EXPECT_EQ(hoe->inventory_max, 1);
  EXPECT_FLOAT_EQ(hoe->weight, 2.5f);
  EXPECT_TRUE(hoe->stackable);
  EXPECT_FLOAT_EQ(hoe->durability, 50.0f);
  ASSERT_EQ(hoe->groups.size(), 2u);
  EXPECT_EQ(hoe->groups[0]->group_id, "tool");
  EXPECT_EQ(hoe->groups[1]->group_id, "food");
  // References are compared as pointers: the field must hold the very object that a look-up
  // returns.
  EXPECT_EQ(hoe->prefab, AssetDatabase::Get<engine::Template>("templates/door"));
  ASSERT_EQ(hoe->loot.size(), 2u);
  EXPECT_EQ(hoe->loot[0].quantity, 2);
  EXPECT_EQ(hoe->loot[1].quantity, 1); // the struct's default
  EXPECT_EQ(hoe->values, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
  EXPECT_EQ(hoe->offset, glm::vec3(1, 2, 3));
  EXPECT_NEAR(hoe->tint.r, 1.0f, 1e-6);
  EXPECT_NEAR(hoe->tint.g, 0.0f, 1e-6);
  EXPECT_NEAR(hoe->tint.a, 128.0f / 255.0f, 1e-6);
  // Compared by the angle between the rotations, because a quaternion and its negative have
  // different components but describe the same rotation.
  EXPECT_NEAR(engine::mathf::Angle(hoe->facing, engine::mathf::Euler(0, 90, 0)), 0.0f, 0.01f);
  EXPECT_NEAR(hoe->growth.Evaluate(1.0f), 2.0f, 1e-5);
  // OnLoaded runs once for an asset, even though this one is also referred to from its own loot
  // list.
  EXPECT_EQ(hoe->loaded_calls, 1);
}

TEST_F(AssetDatabaseTest, EveryAssetIsOneObject) {
  auto* hoe = AssetDatabase::Get<TestTool>("items/hoe");
  auto* stick = AssetDatabase::Get<TestItem>("items/stick");
  ASSERT_NE(hoe, nullptr);
  ASSERT_NE(stick, nullptr);
  EXPECT_EQ(hoe->container, stick);
  EXPECT_EQ(hoe->loot[0].item, stick);
  EXPECT_EQ(hoe->loot[1].item, hoe); // an asset may refer to itself
  EXPECT_EQ(stick->groups[0], hoe->groups[0]);
  // Find takes the path with its extension as well as without.
  EXPECT_EQ(AssetDatabase::Find("items/stick.json"), stick);
  // A look-up of the wrong kind finds nothing.
  EXPECT_EQ(AssetDatabase::Get<TestGroup>("items/stick"), nullptr);
  EXPECT_EQ(AssetDatabase::Find("items/none"), nullptr);
}

TEST_F(AssetDatabaseTest, GetAllFindsKindsUnderAFolder) {
  std::vector<TestItem*> items = AssetDatabase::GetAll<TestItem>("items");
  std::vector<std::string> paths;
  for (TestItem* i : items) paths.push_back(i->asset_path());
  // The hoe is a TestTool and is listed because that class derives from TestItem. The comparison
  // also fixes the order, which is by path.
  EXPECT_EQ(paths, (std::vector<std::string>{"items/berry", "items/hoe", "items/stick"}));
  EXPECT_EQ(AssetDatabase::GetAll<TestTool>().size(), 1u);
  EXPECT_EQ(AssetDatabase::GetAll<TestItem>("items/").size(), 3u);
  EXPECT_TRUE(AssetDatabase::GetAll<TestItem>("item").empty()); // a folder, not a prefix
  EXPECT_TRUE(AssetDatabase::GetAll<TestGroup>("items").empty());
  EXPECT_EQ(AssetDatabase::GetAll<TestGroup>().size(), 2u);
}

// Each bad file gives one line naming the file, the field and what was
// expected; the asset is skipped and every other asset still loads.
TEST_F(AssetDatabaseTest, BadFilesAreSkippedWithOneLineEach) {
  // `line` need only be the beginning of the message, since the log is searched for it; the JSON
  // row leaves out the parser's own wording.
  struct Case {
    const char* path;
    const char* line;
  };
  const Case cases[] = {
      {"items/broken", "items/broken.json: not valid JSON: "},
      {"items/typo", "items/typo.json: type: unknown type \"TestItm\""},
      {"items/bad_field",
       "items/bad_field.json: inventory_max: expected a whole number, got \"twenty\""},
      {"items/missing_ref", "items/missing_ref.json: loot[1].item: no asset \"items/till\""},
      {"items/uses_bad",
       "items/uses_bad.json: container: asset \"items/bad_field\" was skipped (it has errors)"},
      {"recipes/nothing", "recipes/nothing.json: result: missing (TestItem required)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(AssetDatabase::Find(c.path), nullptr);
    EXPECT_EQ(log_->Count(c.line), 1u);
  }
  EXPECT_NE(AssetDatabase::Get<TestRecipe>("recipes/hoe"), nullptr);
  size_t errors = 0;
  // Adds 1 for an error and 0 for a warning.
  for (const engine::ContentProblem& p : AssetDatabase::Problems()) errors += !p.warning;
  // Ties the table to the folder: a new broken file in "basic" needs a row above, or this count no
  // longer matches.
  EXPECT_EQ(errors, std::size(cases));
}

TEST_F(AssetDatabaseTest, UnknownFieldIsOnlyAWarning) {
  // In contrast to the errors above, the asset is still loaded and the stray field is only
  // reported.
  EXPECT_NE(AssetDatabase::Get<TestItem>("items/berry"), nullptr);
  EXPECT_TRUE(log_->Contains(
      "items/berry.json: type_comment_is_not_a_field: no field of that name in TestItem"));
}

TEST_F(AssetDatabaseTest, DumpLoadsBackAsTheSameAsset) {
  auto* hoe = AssetDatabase::Get<TestTool>("items/hoe");
  ASSERT_NE(hoe, nullptr);
  std::string dump = engine::DumpAsset(*hoe);
  EXPECT_NE(dump.find("\"container\": \"items/stick\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"type\": \"Fancy\""), std::string::npos) << dump;

  // The dumped hoe names other assets by path, so the new folder needs them too; with a reference
  // missing, the hoe would be skipped on loading.
  TempContent copy;
  for (const char* path : {"groups/tool.json", "groups/food.json", "items/stick.json",
                           "templates/door.json", "templates/lamp.json"}) {
    std::optional<std::string> text = engine::ReadFile(TestContent("basic") / path);
    ASSERT_TRUE(text);
    copy.Write(path, *text);
  }
  copy.Write("items/hoe.json", dump);
  AssetDatabase::Load(copy.path());
  auto* again = AssetDatabase::Get<TestTool>("items/hoe");
  ASSERT_NE(again, nullptr);
  // Comparing two dumps covers every field that is written, without listing them here. A field the
  // dump leaves out would not be noticed.
  EXPECT_EQ(engine::DumpAsset(*again), dump);
}

TEST_F(AssetDatabaseTest, ContentCheckLeavesTheGameDatabaseAlone) {
  TempContent other;
  // The container refers to an asset that is not in this folder, which gives exactly the error
  // checked below.
  other.Write("items/a.json", R"({"type": "TestItem", "container": "items/b"})");
  std::vector<engine::ContentProblem> problems = engine::CheckContent(other.path());
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems[0].file, "items/a.json");
  EXPECT_EQ(problems[0].field, "container");
  EXPECT_EQ(problems[0].message, "no asset \"items/b\"");
  // The check must use a set of its own: the hoe from "basic" can still be found after another
  // folder was checked.
  EXPECT_NE(AssetDatabase::Get<TestTool>("items/hoe"), nullptr);
}

// One asset per case, checked for the value it loads or the error it gives.
TEST_F(ContentTest, FieldValuesAreCheckedByKind) {
  struct Case {
    const char* fields; // JSON members added to a TestItem
    const char* error;  // "" when the value loads
  };
  // Some rows come in pairs around a limit. For the enum, 20 is the value of Grand and loads,
  // while 7 belongs to no name. For whole numbers, 3.0 loads, 3.5 does not, and 99999999999 does
  // not fit a 32-bit int. A null inside a list of references is accepted.
  const Case cases[] = {
      {R"("stackable": 1)", "stackable: expected true or false, got 1"},
      {R"("type": "Food")", "type: expected one of Plain, Fancy, Grand (Kind), got \"Food\""},
      {R"("type": 20)", ""},
      {R"("type": 7)", "type: expected one of Plain, Fancy, Grand (Kind), got 7"},
      {R"("inventory_max": 3.0)", ""},
      {R"("inventory_max": 3.5)", "inventory_max: expected a whole number, got 3.5"},
      {R"("inventory_max": 99999999999)", "inventory_max: expected a whole number from"},
      {R"("weight": "heavy")", "weight: expected a number, got \"heavy\""},
      {R"("offset": [1, 2])", "offset: expected [x, y, z], got a list"},
      {R"("offset": {"x": 1, "z": 3})", ""},
      {R"("groups": "groups/tool")", "groups: expected a list, got \"groups/tool\""},
      {R"("groups": [null])", ""},
      {R"("values": {"a": "x"})", "values[\"a\"]: expected a whole number, got \"x\""},
      {R"("tint": "#GG0000")", "tint: expected [x, y, z, w] or \"#RRGGBB\""},
      {R"("tint": {"r": 1, "g": 1, "b": 0, "a": 1})", ""},
      {R"("facing": [0, 0, 0, 0])", "facing: expected a non-zero quaternion"},
      {R"("growth": [[0, 1], "x"])", "growth: expected a curve"},
      {R"("loot": [{"quantity": "2"}])", "loot[0].quantity: expected a whole number, got \"2\""},
      {R"("container": "groups/tool")",
       "container: \"groups/tool\" is a TestGroup, expected TestItem"},
      {R"("code_only": 5)", ""}, // a warning only: set by the game
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    TempContent content;
    // Gives the row with the wrong kind of container an existing asset to point at, so it fails on
    // the class and not on a missing file.
    content.Write("groups/tool.json", R"({"type": "TestGroup"})");
    // The class is named by "$type", which leaves "type" free to be tested as an ordinary field.
    content.Write("items/x.json", std::string(R"({"$type": "TestItem", )") + c.fields + "}");
    engine::LogCapture log;
    AssetDatabase::Load(content.path());
    auto* item = AssetDatabase::Get<TestItem>("items/x");
    // True when the expected error has any text, in which case the asset must be missing and the
    // line logged once.
    if (*c.error) {
      EXPECT_EQ(item, nullptr);
      EXPECT_EQ(log.Count(std::string("items/x.json: ") + c.error), 1u);
    } else {
      ASSERT_NE(item, nullptr);
      // Checked in every row that loads, but it matters for the last: the file says 5 and the
      // field keeps its default, being marked as not loaded.
      EXPECT_EQ(item->code_only, 0);
    }
  }
}

TEST_F(ContentTest, PlainDataFilesAndOtherFilesAreNotAssets) {
  TempContent content;
  // An object without a "type" counts as plain data: it becomes no asset and causes no error.
  content.Write("host/settings.json", R"({"game_name": "x"})");
  content.Write("sounds/a.wav", "RIFF");
  content.Write("items/a.json", R"({"type": "TestItem"})");
  engine::LogCapture log;
  AssetDatabase::Load(content.path());
  EXPECT_EQ(AssetDatabase::All().size(), 1u);
  for (const engine::ContentProblem& p : AssetDatabase::Problems())
    EXPECT_TRUE(p.warning) << p.ToString(); // only the missing build list
}

TEST_F(ContentTest, RegisteredFileKindsBecomeAssets) {
  AssetDatabase::RegisterFileKind(".ogg", "TestSound");
  // The extension works with or without the leading dot. The unknown class is reported when a file
  // of that kind is loaded, not here, as the log capture starts only later.
  AssetDatabase::RegisterFileKind("mp3", "NoSuchClass");
  TempContent content;
  content.Write("sounds/rain.ogg", "OggS");
  content.Write("sounds/wind.mp3", "ID3");
  content.Write("items/a.json", R"({"type": "TestItem"})");
  engine::LogCapture log;
  AssetDatabase::Load(content.path());
  auto* rain = AssetDatabase::Get<TestSound>("sounds/rain");
  ASSERT_NE(rain, nullptr);
  EXPECT_EQ(AssetDatabase::Find("sounds/rain.ogg"), rain);
  // The asset path has no extension, while FileOf gives the full path of the file on disk.
  EXPECT_EQ(AssetDatabase::FileOf(*rain), content.path() / "sounds/rain.ogg");
  EXPECT_TRUE(log.Contains("sounds/wind.mp3: no asset class \"NoSuchClass\" for .mp3 files"));
  // Registrations last across loads and the fixture does not deal with them, so the test resets
  // both kinds itself to keep them out of later tests.
  AssetDatabase::RegisterFileKind(".ogg", "");
  AssetDatabase::RegisterFileKind(".mp3", "");
}

TEST_F(ContentTest, ClassesThatAreNotAssetsAreRefused) {
  TempContent content;
  // TestDoor is a registered class, but a component, so the name is found and still refused.
  content.Write("a.json", R"({"type": "TestDoor"})");
  content.Write("b.json", R"([1, 2])");
  // A "type" that is present but not a string is an error, unlike a missing one, which marks plain
  // data.
  content.Write("c.json", R"({"type": 5})");
  engine::LogCapture log;
  AssetDatabase::Load(content.path());
  EXPECT_TRUE(AssetDatabase::All().empty());
  EXPECT_TRUE(log.Contains("a.json: type: \"TestDoor\" is not an asset class"));
  EXPECT_TRUE(log.Contains("b.json: expected an object with a \"type\", got a list"));
  EXPECT_TRUE(log.Contains("c.json: expected a \"type\" naming the asset class"));
}

// The bundled game content loads without errors.
TEST_F(ContentTest, BundledContentHasNoErrors) {
  for (const engine::ContentProblem& p : engine::CheckContent(FURROWKIN_CONTENT_DIR))
    EXPECT_TRUE(p.warning) << p.ToString();
}

} // namespace
} // namespace fk_test
