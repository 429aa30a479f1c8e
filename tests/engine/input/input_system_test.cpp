/*
 * Checks that an InputSystem added to the World is polled before components update, with the
 * frame's own delta. A scripted key is played while KeyWatcher notes what Update sees.
 */
#include "engine/core/component.h"
#include "engine/core/world_fixture.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_backend.h"

#include <vector>

namespace {

using engine::Input;

// Notes what game code sees in Update, frame by frame.
class KeyWatcher : public engine::Component {
public:
  void Update() override {
    down.push_back(Input::GetKeyDown(engine::KeyCode::E));
    held.push_back(Input::GetKey(engine::KeyCode::E));
  }
  // One entry per Update, so index 0 is frame 1.
  std::vector<bool> down, held;
};

class InputInTheWorld : public testing_world::WorldTest {
protected:
  void TearDown() override {
    // The World was given a plain pointer, so the system is removed from it before being
    // destroyed.
    engine::World::Get().RemoveSystem(system_.get());
    system_.reset();
    Input::Reset();
    WorldTest::TearDown();
  }
  std::unique_ptr<engine::InputSystem> system_;
};

TEST_F(InputInTheWorld, TheFramePollsBeforeUpdatesAndTimedWaitsUseTheFrameTime) {
  Input::Reset();
  system_ = std::make_unique<engine::InputSystem>(std::make_unique<engine::ScriptedInputBackend>(
      engine::InputScript::Parse("wait 0.05s\nkey E down\nwait 2f\nkey E up\n", "t")));
  engine::World::Get().AddSystem(system_.get());
  auto* watcher = engine::GameObject::Create("w")->AddComponent<KeyWatcher>();
  // The wait starts on frame 1; 0.05 s later (3 frames of 0.02 s) is frame 4.
  Frames(6, 0.02f);
  // Down on frame 4, then "wait 2f" puts the release on frame 6, so the key is held on frames 4
  // and 5. Polling after the updates would shift these entries by one frame.
  EXPECT_EQ(watcher->down, (std::vector<bool>{false, false, false, true, false, false}));
  EXPECT_EQ(watcher->held, (std::vector<bool>{false, false, false, true, true, false}));
}

} // namespace
