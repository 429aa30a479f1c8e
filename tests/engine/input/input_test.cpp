/*
 * Checks what game code reads from the static Input facade after each poll: keys, mouse, touches,
 * scroll, gamepad and cursor state. Most cases load a short script, call Poll once per frame and
 * compare one-frame edges with held state. The cursor test goes the other way, from Input to the
 * back end, and the last test compares two ways of turning a key name into a KeyCode. Input is
 * global, so the fixture resets it around each test.
 */
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_backend.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::Input;
using engine::InputScript;
using engine::InputSystem;
using engine::KeyCode;
using engine::ScriptedInputBackend;

// Plays a script frame by frame and records one flag per frame.
class ScriptedInput : public ::testing::Test {
protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override {
    system_.reset();
    Input::Reset();
  }
  void Load(const char* text) {
    system_ = std::make_unique<InputSystem>(
        std::make_unique<ScriptedInputBackend>(InputScript::Parse(text, "test")));
  }
  template <typename F> std::vector<bool> Frames(int n, F&& read) {
    std::vector<bool> out;
    for (int i = 0; i < n; ++i) {
      system_->Poll(1.0f / 60.0f);
      out.push_back(read());
    }
    return out;
  }
  // Null until a test calls Load() or sets it, so neither Poll nor Frames may come before that.
  std::unique_ptr<InputSystem> system_;
};

using Flags = std::vector<bool>;

// The key goes down on frame 1 and "wait 3f" puts the release on frame 4. It reads as held on
// frames 1 to 3, while the down and up edges each show on a single frame.
TEST_F(ScriptedInput, KeyDownHoldsForExactlyOneFrame) {
  Load("key W down\nwait 3f\nkey W up\n");
  std::vector<bool> down, held, up;
  for (int i = 0; i < 6; ++i) {
    system_->Poll(1.0f / 60.0f);
    down.push_back(Input::GetKeyDown(KeyCode::W));
    held.push_back(Input::GetKey(KeyCode::W));
    up.push_back(Input::GetKeyUp(KeyCode::W));
  }
  EXPECT_EQ(down, (Flags{true, false, false, false, false, false}));
  EXPECT_EQ(held, (Flags{true, true, true, false, false, false}));
  EXPECT_EQ(up, (Flags{false, false, false, true, false, false}));
}

// The script and the queries may spell a key differently: "Alpha2" answers to "2", and "w" to "W".
// An unknown name reads as not pressed instead of failing.
TEST_F(ScriptedInput, KeysByNameDigitsAndLetters) {
  Load("key 1 press\nkey Alpha2 press\nkey w press\n");
  system_->Poll(1.0f / 60.0f);
  EXPECT_TRUE(Input::GetKeyDown("1"));
  EXPECT_TRUE(Input::GetKeyDown("2"));
  EXPECT_TRUE(Input::GetKeyDown("W"));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha1));
  EXPECT_FALSE(Input::GetKeyDown("3"));
  EXPECT_FALSE(Input::GetKeyDown("NoSuchKey"));
  system_->Poll(1.0f / 60.0f);
  EXPECT_TRUE(Input::GetKeyUp("1")) << "press releases on the next frame";
  EXPECT_FALSE(Input::GetKey("1"));
}

// Both edges must survive although the key is up again by the end of the poll. Code that looked
// only at GetKey would miss such a short press.
TEST_F(ScriptedInput, PressAndReleaseInOneFrameReadsAsBoth) {
  Load("key Space down\nkey Space up\n");
  system_->Poll(1.0f / 60.0f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(ScriptedInput, ClickMovesPressesAndReleasesNextFrame) {
  Load("click screen 100 200\nwait 2f\nclick screen 300 50 right\n");
  system_->Poll(1.0f / 60.0f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), glm::vec2(100, 200));
  // After Reset the pointer starts at (0, 0), so the first move's delta equals the new position.
  EXPECT_EQ(Input::MouseDelta(), glm::vec2(100, 200));
  system_->Poll(1.0f / 60.0f);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::MouseDelta(), glm::vec2(0, 0)) << "deltas last one frame";
  // Frame 3, two frames after the first click. The right click is button 1, and the left one must
  // not fire again.
  system_->Poll(1.0f / 60.0f);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

// Finger 7 lands on frame 1; on frame 2 finger 8 lands and 7 moves; 8 lifts on frame 3 and 7 on
// frame 4. Only finger 7 steers the pointer and holds button 0.
TEST_F(ScriptedInput, FirstTouchActsAsLeftButtonSecondDoesNot) {
  Load("touch 7 down 10 20\nwait 1f\ntouch 8 down 50 60\ntouch 7 move 15 25\nwait 1f\n"
       "touch 8 up 50 60\nwait 1f\ntouch 7 up 15 25\n");
  system_->Poll(1.0f / 60.0f);
  EXPECT_EQ(Input::TouchCount(), 1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), glm::vec2(10, 20));
  system_->Poll(1.0f / 60.0f);
  EXPECT_EQ(Input::TouchCount(), 2);
  // GetTouch takes a position in the list, not a finger id: index 1 holds finger 8.
  EXPECT_EQ(Input::GetTouch(1).finger_id, 8);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
  EXPECT_EQ(Input::MousePosition(), glm::vec2(15, 25)) << "the first finger moves the pointer";
  EXPECT_TRUE(Input::GetMouseButton(0));
  system_->Poll(1.0f / 60.0f);
  // A lifted touch stays listed as Ended for one frame, so game code can still see where it ended.
  EXPECT_EQ(Input::GetTouch(1).phase, engine::TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButton(0)) << "lifting the second finger keeps the button";
  system_->Poll(1.0f / 60.0f);
  EXPECT_EQ(Input::TouchCount(), 1) << "ended touches are gone the frame after";
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  system_->Poll(1.0f / 60.0f);
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(ScriptedInput, ScrollGamepadAndAxes) {
  Load("scroll -2\nkey A down\npad connect\npad axis LeftY 0.5\npad button South press\n");
  system_->Poll(1.0f / 60.0f);
  EXPECT_EQ(Input::MouseScrollDelta().y, -2.0f);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), -2.0f);
  // Holding A alone drives the keyboard axis fully to -1.
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  EXPECT_TRUE(Input::IsGamepadConnected());
  EXPECT_EQ(Input::GetGamepadStick(false), glm::vec2(0.0f, 0.5f));
  EXPECT_TRUE(Input::GetGamepadButtonDown(engine::GamepadButton::South));
  // The scroll amount lasts one frame, and "press" releases its button on the next.
  system_->Poll(1.0f / 60.0f);
  EXPECT_EQ(Input::MouseScrollDelta().y, 0.0f);
  EXPECT_TRUE(Input::GetGamepadButtonUp(engine::GamepadButton::South));
}

TEST_F(ScriptedInput, CursorCallsReachTheBackEnd) {
  // Both flags start opposite to what the test sets, so the checks pass only if the calls get
  // through.
  struct Spy : engine::InputBackend {
    void Poll(engine::InputSink&, float) override {}
    void SetCursorLocked(bool l) override { locked = l; }
    void SetCursorVisible(bool v) override { visible = v; }
    bool locked = false, visible = true;
  };
  auto spy = std::make_unique<Spy>();
  // Kept because the system takes ownership of the spy; valid while system_ holds it. The cursor
  // calls are expected to arrive at once, as no Poll is made here.
  Spy* raw = spy.get();
  system_ = std::make_unique<InputSystem>(std::move(spy));
  Input::SetCursorLocked(true);
  Input::SetCursorVisible(false);
  EXPECT_TRUE(raw->locked);
  EXPECT_FALSE(raw->visible);
  EXPECT_TRUE(Input::CursorLocked());
  EXPECT_FALSE(Input::CursorVisible());
}

} // namespace

namespace {

TEST(KeyNames, ContentAndScriptsNameKeysAlike) {
  struct Case {
    const char* name;
    KeyCode key;
  };
  const Case cases[] = {{"Space", KeyCode::Space},         {"LeftShift", KeyCode::LeftShift},
                        {"Alpha1", KeyCode::Alpha1},       {"Return", KeyCode::Return},
                        {"Backspace", KeyCode::Backspace}, {"Q", KeyCode::Q},
                        {"UpArrow", KeyCode::UpArrow},     {"Escape", KeyCode::Escape}};
  // The null pointer only carries the type, to choose the table for KeyCode.
  const engine::EnumTable& table = FkEnumTable(static_cast<KeyCode*>(nullptr));
  for (const Case& c : cases) {
    EXPECT_EQ(engine::KeyFromName(c.name), c.key) << c.name;
    std::optional<int64_t> value = table.ValueOf(c.name);
    // Must stop here on a missing name, because reading an empty optional is undefined.
    ASSERT_TRUE(value.has_value()) << c.name;
    EXPECT_EQ(static_cast<KeyCode>(*value), c.key) << c.name;
  }
  EXPECT_EQ(engine::KeyFromName("1"), KeyCode::Alpha1);
  // Alpha1 is written as the short "1", although both spellings are read. Unknown names give
  // KeyCode::None, so callers have to check for it.
  EXPECT_EQ(engine::KeyName(KeyCode::Alpha1), "1");
  EXPECT_EQ(engine::KeyFromName("space"), KeyCode::Space) << "any case";
  EXPECT_EQ(engine::KeyFromName("Banana"), KeyCode::None);
}

} // namespace
