// The SDL back end, fed with events pushed into SDL's queue (no window or
// device needed).

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/input/sdl_input_backend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::KeyCode;

// Events go in at one end and results come out at the other: a test pushes raw SDL events, calls
// Poll for one input step, then reads the static Input state. Input and the screen size are
// global, so SetUp and TearDown both reset them.
class SdlInput : public ::testing::Test {
protected:
  void SetUp() override {
    Input::Reset();
    engine::Screen::SetSize(800, 600);
    auto backend = std::make_unique<engine::SdlInputBackend>();
    // GTEST_SKIP leaves SetUp here with system_ still null. TearDown runs even so, and resetting a
    // null pointer does nothing.
    if (!backend->Ok()) GTEST_SKIP() << "SDL events cannot start here";
    system_ = std::make_unique<engine::InputSystem>(std::move(backend));
    // Drops whatever start-up or an earlier test left in the queue, so the first Poll reads just
    // what the test pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    system_.reset();
    Input::Reset();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }
  static void Key(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
  }
  // The which argument names the source: 0 stands for an ordinary mouse, SDL_TOUCH_MOUSEID for
  // events that SDL makes up from a touch.
  static void Motion(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
  }
  static void Button(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  void Poll() { system_->Poll(1.0f / 60.0f); }
  std::unique_ptr<engine::InputSystem> system_;
};

TEST_F(SdlInput, KeysMapByTheirPrintedNameAndRepeatsAreNotPresses) {
  Key(SDLK_w, true);
  Key(SDLK_1, true);
  Key(SDLK_LSHIFT, true);
  Poll();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyDown("1"));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
  // The key is still held, so GetKey stays true, but a repeat must not count as a second press.
  Key(SDLK_w, true, /*repeat=*/true);
  Poll();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  Key(SDLK_w, false);
  Poll();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
}

TEST_F(SdlInput, MouseYIsFlippedToBottomLeftAndTouchMadeMouseEventsAreDropped) {
  Motion(10, 20, 3, 4);
  // SDL numbers the right button 3 and the middle one 2, while Input calls the right button 1, so
  // subtracting one from SDL's number would not do.
  Button(SDL_BUTTON_RIGHT, true, 10, 20);
  Poll();
  // The y axis is flipped within the 600 pixel height: 600 - 20 = 580. A delta has only its sign
  // changed, so 4 becomes -4.
  EXPECT_EQ(Input::MousePosition(), glm::vec2(10, 580));
  EXPECT_EQ(Input::MouseDelta(), glm::vec2(3, -4)) << "down the window is down the screen";
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // A touch also arrives as a finger event, so acting on these would count it twice.
  Motion(400, 300, 5, 5, SDL_TOUCH_MOUSEID);
  Button(SDL_BUTTON_LEFT, true, 400, 300, SDL_TOUCH_MOUSEID);
  Poll();
  EXPECT_EQ(Input::MousePosition(), glm::vec2(10, 580));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(SdlInput, FingersBecomeTouchesAndTheWindowClosingIsAQuit) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 42;
  // SDL gives finger positions as fractions of the window from its top left, so this is x = 0.25 *
  // 800 = 200 and y = (1 - 0.25) * 600 = 450.
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;
  SDL_PushEvent(&e);
  Poll();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(200, 450));
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the first touch is the left button";
  EXPECT_FALSE(Input::QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Poll();
  EXPECT_TRUE(Input::QuitRequested());
}

TEST_F(SdlInput, GamepadSticksHaveADeadZoneAndYUp) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // SDL's stick y grows downwards, so the sign is turned. The negative end reaches one step
  // further than 32767, and the result must still be 1.
  e.caxis.value = -32768; // pushed fully forward
  SDL_PushEvent(&e);
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // About 0.09 of full travel, which must read as 0.
  e.caxis.value = 3000; // resting a little off centre
  SDL_PushEvent(&e);
  e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  e.caxis.value = 32767;
  SDL_PushEvent(&e);
  Poll();
  EXPECT_FLOAT_EQ(Input::GetGamepadStick(false).y, 1.0f);
  EXPECT_FLOAT_EQ(Input::GetGamepadStick(false).x, 0.0f);
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(engine::GamepadAxis::RightTrigger), 1.0f);
}

} // namespace
