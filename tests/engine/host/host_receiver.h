/*
 * Turns host callbacks into text that tests can compare: each receiver method appends its own name
 * and argument to one list, so content, order and count are checked together. A test starts the
 * bridge itself, creates a named object with Receiver() and steps Frames() to let queued callbacks
 * arrive.
 */
#pragma once
// A scene component that takes the host's callbacks and remembers them, and
// a fixture with a fresh World and no bridge.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/host/host_bridge.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testing_host {

class HostReceiver : public engine::Component {
public:
  std::vector<std::string> received; // "method(argument)"

  void setEmail(const std::string& v) { received.push_back("setEmail(" + v + ")"); }
  void setPolicy(const std::string& v) { received.push_back("setPolicy(" + v + ")"); }
  void setZhuXiao(const std::string& v) { received.push_back("setZhuXiao(" + v + ")"); }
  void setMoreGame(const std::string& v) { received.push_back("setMoreGame(" + v + ")"); }
  void RVCallBack(const std::string& v) { received.push_back("RVCallBack(" + v + ")"); }
};

class HostTest : public ::testing::Test {
protected:
  void SetUp() override { engine::World::Get().Reset(); }
  // The bridge goes first, so no host is left to address scene objects once the World is reset.
  void TearDown() override {
    engine::HostBridge::Shutdown();
    engine::World::Get().Reset();
  }
  void Frames(int n, float delta = 0.1f) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(delta);
  }
  // The component belongs to its GameObject; the pointer is not valid after the World is reset.
  HostReceiver* Receiver(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<HostReceiver>();
  }
};

} // namespace testing_host
