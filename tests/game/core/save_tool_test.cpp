/*
 * Checks the layer that turns names into files and records into bytes. Names are checked before
 * the disk is touched, so a path that leads out of the data folder is neither loaded nor deleted.
 * A failed load gives null, with a log line when the file exists but cannot be used. Decode works
 * on bytes alone and reports its reason through the error string.
 */
#include "save_fixture.h"

#include "engine/core/log.h"
#include "game/core/save_tool.h"

#include <algorithm>

namespace {

using Furrowkin::PlayerData;
using Furrowkin::SaveTool;

using SaveToolTest = SaveFolderTest;

TEST(SaveTool, ValidNames) {
  struct Case {
    std::string name;
    bool valid;
  };
  // Blank names are refused, with the wide space U+3000 counted as blank, and so are the two dot
  // names, a slash and a zero byte. The zero byte needs the explicit length 3, or the string would
  // end before it and be the valid name "a".
  const Case cases[] = {{"player.furrowkin", true},
                        {"", false},
                        {"   ", false},
                        {"\t\u3000", false},
                        {"a/b", false},
                        {std::string("a\0b", 3), false},
                        {"a\\b", true},
                        {"..", false},
                        {".", false},
                        {"农场 1", true}};
  for (const Case& c : cases) EXPECT_EQ(SaveTool::IsValidFilename(c.name), c.valid) << c.name;
}

TEST_F(SaveToolTest, MissingFilesAreQuietEmptyFilesAreLogged) {
  engine::LogCapture log;
  EXPECT_EQ(SaveTool::LoadFile<PlayerData>("none.furrowkin"), nullptr);
  // A missing file is a normal answer, not an error, so nothing is logged.
  EXPECT_TRUE(log.Lines().empty());
  ASSERT_TRUE(engine::WriteFileAtomic(folder_ / "empty.furrowkin", ""));
  EXPECT_EQ(SaveTool::LoadFile<PlayerData>("empty.furrowkin"), nullptr);
  EXPECT_TRUE(log.Contains("Error Loading Data empty.furrowkin: the file is empty"));
  EXPECT_EQ(SaveTool::LoadFile<PlayerData>("../empty.furrowkin"), nullptr);
}

TEST_F(SaveToolTest, DeleteChecksTheNameAndIgnoresMissingFiles) {
  SaveTool::DeleteFile("missing.furrowkin");
  // Lies next to the data folder, where an unchecked name with ".." would reach it. TearDown
  // clears only the data folder, so the test removes this file itself.
  std::filesystem::path outside = folder_.parent_path() / "furrowkin-outside.furrowkin";
  ASSERT_TRUE(engine::WriteFileAtomic(outside, "keep me"));
  SaveTool::DeleteFile("../furrowkin-outside.furrowkin");
  EXPECT_TRUE(std::filesystem::exists(outside));
  std::filesystem::remove(outside);
  PlayerData r("a");
  SaveTool::SaveFile("a.furrowkin", r);
  EXPECT_TRUE(SaveTool::DoesFileExist("a.furrowkin"));
  SaveTool::DeleteFile("a.furrowkin");
  EXPECT_FALSE(SaveTool::DoesFileExist("a.furrowkin"));
}

TEST_F(SaveToolTest, ListsEachSaveOnceWithItsExtension) {
  PlayerData r("a");
  SaveTool::SaveFile("a.furrowkin", r);
  SaveTool::SaveFile("b.furrowkin", r);
  ASSERT_TRUE(engine::WriteFileAtomic(folder_ / "notes.txt", "x"));
  // The extension has to end the name: this one contains it but ends in .bad.
  ASSERT_TRUE(engine::WriteFileAtomic(folder_ / "c.furrowkin.bad", "x"));
  std::vector<std::string> saves = SaveTool::GetAllSave(".furrowkin");
  // The order of a folder listing is not fixed, so the names are sorted before they are compared.
  std::sort(saves.begin(), saves.end());
  EXPECT_EQ(saves, (std::vector<std::string>{"a.furrowkin", "b.furrowkin"}));
}

TEST_F(SaveToolTest, AnotherRootClassIsRefused) {
  // A save whose root is an inventory record, not a world.
  PlayerData r("a");
  r.GetInventory(Furrowkin::InventoryType::Storage, "chest");
  std::string bytes = SaveTool::Encode(r);
  size_t at = bytes.find("Furrowkin.PlayerData");
  ASSERT_NE(at, std::string::npos);
  // The replacement has the same 20 characters as the original, so the bytes around it keep their
  // places and only the class name is wrong.
  bytes.replace(at, 20, "Furrowkin.PlayerDatX");
  std::string error;
  EXPECT_EQ(SaveTool::Decode<PlayerData>(bytes, &error), nullptr);
  EXPECT_NE(error.find("unknown class 'Furrowkin.PlayerDatX'"), std::string::npos) << error;
}

} // namespace
