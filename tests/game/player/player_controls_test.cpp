// Keys into move vectors, one-frame press flags and one-step navigation; the
// gamepad hooks; the on-screen joystick's dead zone.

#include "game/player/joystick_mobile.h"
#include "game/player/player_controls_gamepad.h"
#include "player_fixture.h"

#include <glm/geometric.hpp>

namespace fk_player_test {
namespace {

using engine::KeyCode;
using Furrowkin::PlayerControls;

// Adds nothing to the base; it gives these tests their own suite name, which also goes into the
// name of their data folder.
class PlayerControlsTest : public PlayerWorldTest {};

TEST_F(PlayerControlsTest, EveryPressFlagHoldsForTheFrameTheKeyWentDownOnly) {
  struct Case {
    KeyCode key;
    // A pointer to the getter lets one loop check every flag; `controls->*c.flag` calls it on the
    // shared controls.
    bool (PlayerControls::*flag)() const;
  };
  // Return and Backspace are listed twice because each raises two flags, one for menus and one for
  // the slot UI.
  const Case cases[] = {
      {KeyCode::Space, &PlayerControls::IsPressAction},
      {KeyCode::LeftShift, &PlayerControls::IsPressAttack},
      {KeyCode::LeftControl, &PlayerControls::IsPressJump},
      {KeyCode::C, &PlayerControls::IsPressCraft},
      {KeyCode::Return, &PlayerControls::IsPressMenuAccept},
      {KeyCode::Return, &PlayerControls::IsPressUISelect},
      {KeyCode::Backspace, &PlayerControls::IsPressMenuCancel},
      {KeyCode::Backspace, &PlayerControls::IsPressUICancel},
      {KeyCode::Escape, &PlayerControls::IsPressPause},
      {KeyCode::RightShift, &PlayerControls::IsPressUIUse},
  };
  PlayerControls* controls = MakeControls();
  for (const Case& c : cases) {
    // The key stays down for all three frames, so a flag that followed the held state would give
    // true, true, true.
    Key(c.key, true);
    std::vector<bool> seen;
    for (int i = 0; i < 3; ++i) {
      Frame();
      seen.push_back((controls->*c.flag)());
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false})) << engine::KeyName(c.key);
    Key(c.key, false);
    // The release needs a frame of its own. Without it the next case with the same key, such as
    // the second Return, would not count as a new press.
    Frame();
  }
}

TEST_F(PlayerControlsTest, OppositeKeysCancelAndDiagonalsKeepUnitLength) {
  struct Case {
    std::vector<KeyCode> keys;
    glm::vec2 move;
  };
  // W and D together give (1, 1), of length 1.414. Scaled to length 1, each part is 0.707.
  const float d = 1.0f / std::sqrt(2.0f);
  const Case cases[] = {
      {{KeyCode::W, KeyCode::S}, {0, 0}},
      {{KeyCode::W, KeyCode::D}, {d, d}},
      {{KeyCode::A}, {-1, 0}},
      {{KeyCode::S, KeyCode::A}, {-d, -d}},
      {{KeyCode::A, KeyCode::D}, {0, 0}},
      {{}, {0, 0}},
  };
  PlayerControls* controls = MakeControls();
  for (const Case& c : cases) {
    for (KeyCode k : c.keys) Key(k, true);
    Frame();
    EXPECT_NEAR(controls->GetMove().x, c.move.x, 1e-5f);
    EXPECT_NEAR(controls->GetMove().y, c.move.y, 1e-5f);
    // Keys are let go and a frame run before the next case, or they would add to its move. The
    // empty case at the end would show a key left down.
    for (KeyCode k : c.keys) Key(k, false);
    Frame();
  }
}

TEST_F(PlayerControlsTest, HeldKeysStepMenusOnceAndArrowsOnlyNavigate) {
  PlayerControls* controls = MakeControls();
  Key(KeyCode::D, true);
  std::vector<bool> menu_right;
  for (int i = 0; i < 3; ++i) {
    Frame();
    // D is both a movement key and a menu key: holding it turns the menu flag on for the first
    // frame alone, while the slot cursor never sees it.
    menu_right.push_back(controls->IsMenuPressRight());
    EXPECT_FALSE(controls->IsUIPressAny()) << "letters never move the slot cursor";
  }
  EXPECT_EQ(menu_right, (std::vector<bool>{true, false, false}));
  Key(KeyCode::D, false);
  Frame();

  Key(KeyCode::UpArrow, true);
  std::vector<bool> ui_up;
  for (int i = 0; i < 3; ++i) {
    Frame();
    ui_up.push_back(controls->IsUIPressUp());
    // Without a gamepad the arrows turn neither the character nor the view.
    EXPECT_EQ(controls->GetFreelook(), glm::vec2(0.0f));
    EXPECT_EQ(controls->GetMove(), glm::vec2(0.0f));
  }
  EXPECT_EQ(ui_up, (std::vector<bool>{true, false, false}));
  // Read after the third held frame, so unlike the press flags this one lasts while the arrow is
  // down.
  EXPECT_TRUE(controls->menu_moved) << "the arrows step menus too";
}

TEST_F(PlayerControlsTest, AGamepadDrivesThroughItsHooksAndItsPadMovesSlotsEveryFrame) {
  PlayerControls* controls = MakeControls();
  Frame();
  EXPECT_FALSE(controls->IsGamePad()) << "created without a gamepad";
  int updates = 0;
  // No device is needed here: the two flags switch the controls to gamepad input, and the
  // functions below supply its values each frame.
  controls->gamepad_controls = controls->gamepad_linked = true;
  // This vector has length 5 on purpose, so it has to be cut down to (0.6, 0.8) to pass the length
  // check.
  controls->gamepad_move = [] { return glm::vec2(3.0f, 4.0f); };
  controls->gamepad_dpad = [] { return glm::vec2(1.0f, 0.0f); };
  controls->gamepad_camera = [] { return glm::vec2(-1.0f, 0.0f); };
  controls->gamepad_accept = [] { return true; };
  controls->gamepad_update = [&] { ++updates; };
  for (int i = 0; i < 3; ++i) {
    Frame();
    // The hook reports right on every frame and each one counts as a press, where a held arrow key
    // counts once.
    EXPECT_TRUE(controls->IsUIPressRight()) << "frame " << i;
    EXPECT_NEAR(glm::length(controls->GetMove()), 1.0f, 1e-5f) << "clamped to length 1";
    EXPECT_FLOAT_EQ(controls->GetRotateCam(), -1.0f);
    EXPECT_TRUE(controls->IsPressMenuAccept() && controls->IsPressUISelect());
  }
  // The update hook runs once per frame, so three frames give three calls.
  EXPECT_EQ(updates, 3);
  EXPECT_TRUE(PlayerControls::IsAnyGamePad());

  // With a gamepad the arrows are the look stick.
  Key(KeyCode::LeftArrow, true);
  Frame();
  EXPECT_EQ(controls->GetFreelook(), glm::vec2(-1.0f, 0.0f));
}

TEST_F(PlayerControlsTest, AConnectedPadTakesOverAndHandsBackWhenItGoes) {
  PlayerControls* controls = MakeControls();
  // Having the gamepad component is not enough to switch over; the controls stay on the keyboard
  // until a pad reports that it is connected.
  controls->gameObject().AddComponent<Furrowkin::PlayerControlsGamepad>();
  Frame();
  EXPECT_FALSE(controls->IsGamePad());
  // All three events arrive in one frame, with the connection first, and the pad already steers in
  // that same frame.
  Feed([](engine::InputSink& s) {
    s.OnGamepadConnected(true);
    s.OnGamepadAxis(engine::GamepadAxis::LeftX, 1.0f);
    s.OnGamepadButton(engine::GamepadButton::South, true);
  });
  Frame();
  EXPECT_TRUE(controls->IsGamePad());
  EXPECT_NEAR(controls->GetMove().x, 1.0f, 1e-5f);
  EXPECT_TRUE(controls->IsPressAction());
  EXPECT_TRUE(controls->IsMenuPressRight());
  // No new events are fed, so the stick is still pushed and the button still down. Both one-frame
  // flags must drop all the same.
  Frame();
  EXPECT_FALSE(controls->IsPressAction()) << "a button counts on the frame it went down";
  EXPECT_FALSE(controls->IsMenuPressRight()) << "the stick steps a menu once per push";
  Feed([](engine::InputSink& s) { s.OnGamepadConnected(false); });
  Frame();
  EXPECT_FALSE(controls->IsGamePad());
}

TEST_F(PlayerControlsTest, LookUpsFindControlsByIdAndTheLowestIdFirst) {
  // The id is set inside the batch, so it is in place when the batch ends. "Zero" keeps its
  // default id of 0 and is made second, so creation order cannot explain why it is found first.
  engine::World::Get().BeginBatch();
  auto* one = engine::GameObject::Create("One")->AddComponent<PlayerControls>();
  one->player_id = 1;
  engine::World::Get().EndBatch();
  engine::World::Get().BeginBatch();
  auto* zero = engine::GameObject::Create("Zero")->AddComponent<PlayerControls>();
  engine::World::Get().EndBatch();
  EXPECT_EQ(PlayerControls::Get(1), one);
  EXPECT_EQ(PlayerControls::Get(0), zero);
  EXPECT_EQ(PlayerControls::Get(2), nullptr);
  EXPECT_EQ(PlayerControls::GetFirst(), zero);
  Key(KeyCode::Alpha3, true);
  Frame();
  // The static look-up takes a key by name, and the digit key 3 answers to "3".
  EXPECT_TRUE(PlayerControls::IsPressedByName("3"));
}

TEST_F(PlayerControlsTest, TheJoystickWaitsOutItsDeadZone) {
  auto* joystick = engine::GameObject::Create("Stick")->AddComponent<Furrowkin::JoystickMobile>();
  const float h = static_cast<float>(engine::Screen::Height());
  glm::vec2 centre(300.0f, 200.0f);
  // The arguments are whether the press began this frame, whether it is held, the pointer position
  // and the number of fingers. The position given when the press begins becomes the centre that
  // later calls are measured from.
  joystick->UpdateStick(true, true, centre, 1);
  // Less than 0.02 screen heights away: still inactive, no direction.
  joystick->UpdateStick(false, true, centre + glm::vec2(0.015f * h, 0.0f), 1);
  EXPECT_FALSE(joystick->IsActive());
  EXPECT_EQ(joystick->GetDir(), glm::vec2(0.0f));
  // Past it: active, and a full deflection at 0.08 screen heights.
  joystick->UpdateStick(false, true, centre + glm::vec2(0.0f, 0.2f * h), 1);
  EXPECT_TRUE(joystick->IsActive());
  // The finger is 0.2 screen heights away, well past full deflection at 0.08, so the length is
  // held at 1 and does not grow to 2.5.
  EXPECT_NEAR(glm::length(joystick->GetDir()), 1.0f, 1e-5f);
  EXPECT_GT(joystick->GetDir().y, 0.99f);
  // A second finger or letting go ends it.
  joystick->UpdateStick(false, true, centre + glm::vec2(0.0f, 0.2f * h), 2);
  // The finger is still held at the same place, so the count of 2 is what ends it.
  EXPECT_FALSE(joystick->IsActive());
  joystick->UpdateStick(false, false, centre, 0);
  EXPECT_EQ(joystick->GetDir(), glm::vec2(0.0f));
}

} // namespace
} // namespace fk_player_test
