/*
 * Gives the publisher tests a common base whose SetUp and TearDown bracket each test. A derived
 * class calls the base SetUp before its own steps and the base TearDown after them, because its
 * additions rely on the state made here. Screens and components are then built with Object() and
 * brought to life with Frames(). Frames pass game time only; the wall clock moves just when a test
 * moves it.
 */
#pragma once
// A fresh headless world for the publisher layer: its own preferences
// folder, a recording host, a frozen wall clock, and the layer's process-wide
// flags set back to a new process.

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/host/host_bridge.h"
#include "engine/host/recording_host.h"
#include "publisher/ad_more.h"
#include "publisher/area_ad_mgr.h"
#include "publisher/publisher_clock.h"
#include "publisher/splansh2024.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testing_publisher {

// 2024-03-13 10:00:00 UTC, a Wednesday.
inline constexpr int64_t kWednesdayMillis = 1710324000000;
// In seconds, while the clock value above is in milliseconds.
inline constexpr int64_t kBeijing = 8 * 3600;

class PublisherTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::World::Get().Reset();
    folder_ = std::filesystem::temp_directory_path() /
              ("furrowkin-publisher-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    engine::SetDataFolder(folder_);
    // Must follow the folder change: it drops values kept from an earlier test and reads from the
    // emptied folder.
    engine::Prefs::Reload();
    auto host = std::make_unique<engine::RecordingHost>();
    // Borrowed: the bridge owns the host, so the pointer ends with Shutdown().
    host_ = host.get();
    engine::HostBridge::Start(std::move(host));
    // 18:00 on the 13th in Beijing, which is the day the sign-in tests expect.
    PublisherClock::SetForTesting(kWednesdayMillis, kBeijing);
    AdMore::onceGame = true;
    Splansh2024::isNoFirst = false;
    AreaAdMgr::specialDayList = {};
  }
  void TearDown() override {
    engine::HostBridge::Shutdown();
    engine::World::Get().Reset();
    PublisherClock::ClearForTesting();
    engine::SetLogEnabled(true);
    std::filesystem::remove_all(folder_);
  }
  void Frames(int n, float delta = 0.1f) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(delta);
  }
  engine::GameObject* Object(const std::string& name, engine::GameObject* parent = nullptr) {
    return engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
  }

  engine::RecordingHost* host_ = nullptr;
  std::filesystem::path folder_;
};

} // namespace testing_publisher
