#include "tools/scene_uid_pass.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using furrowkin_tools::GenerateSceneUIDs;
using nlohmann::json;

// Both templates exist before a test body runs: a shed with three UniqueIDs, two of them on
// children that share the name Door, and a yard that has none of its own and only nests the shed.
class SceneUidPassTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The running test's name is part of the path, so tests of this fixture do not share a folder.
    // Removing it first clears what an aborted run left behind.
    content_ = fs::temp_directory_path() / "furrowkin-uid-pass" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(content_);
    Write("templates/shed.json", R"({ "type": "Template", "root": { "name": "Shed",
      "components": [{ "type": "UniqueID", "uid_prefix": "shed_" }],
      "children": [
        { "name": "Door", "components": [{ "type": "UniqueID", "unique_id": "door_default" }] },
        { "name": "Door", "components": [{ "type": "UniqueID" }] }
      ] } })");
    // A template holding another one.
    Write("templates/yard.json", R"({ "type": "Template", "root": { "name": "Yard",
      "children": [{ "template": "templates/shed", "name": "Shed" }] } })");
  }
  void TearDown() override { fs::remove_all(content_); }
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((content_ / file).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // pass reads it.
    std::ofstream(content_ / file) << text;
  }
  fs::path content_;
};

TEST_F(SceneUidPassTest, TheFirstHolderKeepsItsIdentifierAndOthersGetFreshOnes) {
  const std::string scene = R"({
    "type": "Scene",
    "objects": [
      { "name": "Well", "position": [1, 0, 2], "components": [{ "type": "UniqueID", "unique_id": "dup" }] },
      { "name": "Trough", "components": [{ "type": "UniqueID", "unique_id": "dup" }, { "type": "TheGame" }] },
      { "name": "Gate", "components": [{ "type": "UniqueID", "uid_prefix": "gate_" }] }
    ]
  })";
  auto result = GenerateSceneUIDs(scene, content_);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.identified, 3);
  // Well holds "dup" first and stays as it is; the two changes are Trough, a duplicate, and Gate,
  // which had no identifier.
  EXPECT_EQ(result.changes.size(), 2u);
  json out = json::parse(result.text);
  const json& objects = out["objects"];
  EXPECT_EQ(objects[0]["components"][0]["unique_id"], "dup");
  std::string trough = objects[1]["components"][0]["unique_id"];
  std::string gate = objects[2]["components"][0]["unique_id"];
  EXPECT_NE(trough, "dup");
  // With position 0, rfind can match only at the very start, which makes this a prefix test.
  EXPECT_EQ(gate.rfind("gate_", 0), 0u);
  EXPECT_NE(trough, gate);
  // Everything else is kept.
  EXPECT_EQ(objects[0]["position"], json::parse("[1, 0, 2]"));
  EXPECT_EQ(objects[1]["components"][1]["type"], "TheGame");

  auto again = GenerateSceneUIDs(result.text, content_);
  ASSERT_TRUE(again.ok);
  EXPECT_TRUE(again.changes.empty()) << "a second run finds nothing to do";
  // Comparing raw text also pins key order and layout, which the parsed json above would not
  // reveal.
  EXPECT_EQ(again.text, result.text);
}

TEST_F(SceneUidPassTest, ObjectsInsideTemplateInstancesGetOverrides) {
  const std::string scene = R"({ "type": "Scene", "objects": [
      { "template": "templates/shed", "name": "North Shed",
        "overrides": { "UniqueID.unique_id": "north" } },
      { "template": "templates/shed" },
      { "template": "templates/yard" }
    ] })";
  auto result = GenerateSceneUIDs(scene, content_);
  ASSERT_TRUE(result.ok) << result.error;
  // Per shed: the root and the first door; the second door is shadowed by the
  // first one's name and cannot be reached by an override.
  EXPECT_EQ(result.identified, 9);
  json out = json::parse(result.text);
  const json& north = out["objects"][0]["overrides"];
  const json& plain = out["objects"][1]["overrides"];
  const json& yard = out["objects"][2]["overrides"];
  EXPECT_EQ(north["UniqueID.unique_id"], "north");
  EXPECT_FALSE(north.contains("Door:UniqueID.unique_id")) << "the first door keeps the template's";
  std::string shed = plain["UniqueID.unique_id"];
  EXPECT_EQ(shed.rfind("shed_", 0), 0u);
  // Keys are relative to the instance placed in the scene, so the yard's own name is not part of
  // them: its shed is "Shed" and the door below that "Shed/Door".
  std::set<std::string> ids = {"north",
                               "door_default",
                               shed,
                               plain["Door:UniqueID.unique_id"],
                               yard["Shed:UniqueID.unique_id"],
                               yard["Shed/Door:UniqueID.unique_id"]};
  EXPECT_EQ(ids.size(), 6u) << result.text;
  EXPECT_FALSE(result.warnings.empty()) << "the shadowed door is reported";
}

TEST_F(SceneUidPassTest, AMissingTemplateWritesNothing) {
  auto result = GenerateSceneUIDs(R"({ "objects": [{ "template": "templates/gone" }] })", content_);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("templates/gone"), std::string::npos) << result.error;
  EXPECT_FALSE(GenerateSceneUIDs("{ not json", content_).ok);
  EXPECT_FALSE(GenerateSceneUIDs(R"({ "objects": 3 })", content_).ok);
}

TEST_F(SceneUidPassTest, ClearEmptiesEveryIdentifier) {
  auto result = GenerateSceneUIDs(
      R"({ "objects": [{ "name": "A", "components": [{ "type": "UniqueID", "unique_id": "x" }] }] })",
      content_, true);
  ASSERT_TRUE(result.ok);
  // Clearing keeps the key and stores an empty string in it.
  EXPECT_EQ(json::parse(result.text)["objects"][0]["components"][0]["unique_id"], "");
}

// Values the layout must write whole and readable, however long or deep.
TEST_F(SceneUidPassTest, TheWrittenSceneReadsBackAsTheSameJson) {
  std::string deep = R"({ "type": "UniqueID", "unique_id": "deep" })";
  for (int i = 0; i < 60; ++i) deep = R"({ "name": "n", "children": [)" + deep + "] }";
  struct Case {
    const char* what;
    std::string scene;
  } cases[] = {
      {"a text longer than the line",
       R"({ "objects": [{ "name": "Sign", "components": [{ "type": "Text", "text": ")" +
           std::string(150, 'x') + R"(" }] }] })"},
      {"a long text inside a short object",
       R"({ "objects": [{ "name": ")" + std::string(120, 'n') + R"(" }] })"},
      {"a long list of numbers", R"({ "objects": [{ "name": "Path", "points": [)" +
                                     [] {
                                       std::string list;
                                       for (int i = 0; i < 80; ++i)
                                         list += (i ? ", " : "") + std::to_string(i * 1000);
                                       return list;
                                     }() +
                                     "] }] }"},
      {"objects nested deeper than the line is wide",
       R"({ "objects": [{ "name": "Root", "components": [{ "type": "UniqueID", "unique_id": "r" }],
            "children": [)" +
           deep + "] }] }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto result = GenerateSceneUIDs(c.scene, content_);
    ASSERT_TRUE(result.ok) << result.error;
    json written = json::parse(result.text, nullptr, false);
    ASSERT_FALSE(written.is_discarded()) << result.text;
    EXPECT_EQ(written, json::parse(c.scene));
  }
}

} // namespace
