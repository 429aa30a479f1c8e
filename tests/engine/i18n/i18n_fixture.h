#pragma once
// Each test starts with texts as written and preferences of its own, and
// leaves them so.

#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/i18n/language.h"
#include "engine/i18n/mo_catalogue.h"

#include <filesystem>
#include <gtest/gtest.h>

class I18nTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ =
        std::filesystem::path(::testing::TempDir()) /
        ("i18n-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    engine::SetDataFolder(folder_);
    engine::Prefs::Reload();
    engine::Language::ResetForTesting();
  }
  void TearDown() override {
    engine::Language::ResetForTesting();
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
};
