/*
 * Gives each test a folder in the temporary directory named after the test, wiped both before and
 * after it.
 */
#pragma once
// A fresh data folder per test, no current record, empty preferences.

#include "engine/core/file_util.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "game/core/player_data.h"

#include <filesystem>
#include <gtest/gtest.h>

class SaveFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("furrowkin-saves-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    // Has to come before the reload, so that the preferences are read from the new folder.
    engine::SetDataFolder(folder_);
    engine::Prefs::Reload();
    Furrowkin::PlayerData::Unload();
  }
  void TearDown() override {
    // A test that stops early may leave the interrupt on, which would break later saves.
    engine::SetWriteInterruptForTesting(false);
    Furrowkin::PlayerData::Unload();
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
};
