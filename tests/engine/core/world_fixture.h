#pragma once
// A tiny headless world for engine tests: reset before and after each test,
// stepped frame by frame at a fixed delta.

#include "engine/core/game_object.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testing_world {

class WorldTest : public ::testing::Test {
protected:
  void SetUp() override { engine::World::Get().Reset(); }
  void TearDown() override { engine::World::Get().Reset(); }
  void Frames(int n, float delta = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(delta);
  }
};

} // namespace testing_world
