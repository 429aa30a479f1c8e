/*
 * Gives each navigation test an empty world and an empty data folder, so that whether a bake came
 * from the cache depends on that test alone. SetUp saves the data folder in force before switching
 * to a temporary one; TearDown switches back before deleting it, and clears the bakes held in
 * memory.
 */
#pragma once
// Navigation tests bake into a data folder of their own, with no bakes
// remembered from earlier tests.

#include "engine/core/paths.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"

#include <filesystem>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace nav_test {

class NavTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::World::Get().Reset();
    previous_data_ = engine::DataFolder();
    // The process id keeps test runs at the same time apart, the test name keeps tests within one
    // run apart.
    data_ = std::filesystem::temp_directory_path() /
            ("fk_nav_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    engine::SetDataFolder(data_);
    engine::NavMesh::ClearMemoryCache();
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::SetDataFolder(previous_data_);
    std::filesystem::remove_all(data_);
    engine::NavMesh::ClearMemoryCache();
  }

  // A path with fewer than two corners has length 0.
  static float Length(const engine::NavMeshPath& path) {
    float total = 0.0f;
    for (size_t i = 1; i < path.corners.size(); ++i)
      total += glm::distance(path.corners[i - 1], path.corners[i]);
    return total;
  }

  std::filesystem::path data_;

private:
  std::filesystem::path previous_data_;
};

} // namespace nav_test
