// The pointer into world events: long clicks and holds by time and wander,
// the two-finger pinch and twist, the floor point and the clicked object.

#include "engine/physics/box_collider.h"
#include "game/world/selectable.h"
#include "player_fixture.h"

namespace fk_player_test {
namespace {

using Furrowkin::PlayerControlsMouse;

// Logs each pointer event with the number of the frame it fired in, so that tests can compare
// timing exactly and not by tolerance.
class PointerTest : public PlayerWorldTest {
protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    MakeFloor();
    MakeCamera({0, 10, -10}, {0, 0, 0});
    MakeControls();
    // This has to follow MakeControls, which adds the mouse component that Get() finds.
    mouse = PlayerControlsMouse::Get();
    mouse->onLongClick.AddListener([this](glm::vec3) { long_clicks.push_back(frame); });
    mouse->onHold.AddListener([this](glm::vec3) { holds.push_back(frame); });
    mouse->onRelease.AddListener([this](glm::vec3) { ++releases; });
    mouse->onClick.AddListener([this](glm::vec3 pos, Furrowkin::Selectable* s) {
      clicked_at = pos;
      clicked = s;
    });
  }
  // 1/64 s frames add up exactly, so thresholds fall on known frames.
  static constexpr float kStep = 1.0f / 64.0f;
  void Step() {
    // Counting before the frame runs makes the first Step frame 1, and listeners called during
    // that frame store its number.
    ++frame;
    Frame(kStep);
  }
  void Touches(std::vector<glm::vec2> fingers, engine::TouchPhase phase) {
    // The finger list is captured by value because the events are delivered in the next frame,
    // after this call has returned. A finger's index serves as its touch id, so the order must
    // stay the same between calls.
    Feed([fingers, phase](engine::InputSink& s) {
      for (size_t i = 0; i < fingers.size(); ++i) s.OnTouch(int(i), phase, fingers[i]);
    });
  }

  PlayerControlsMouse* mouse = nullptr;
  int frame = 0;
  std::vector<int> long_clicks, holds;
  int releases = 0;
  // No test clicks at -99, so a click that never arrived cannot pass for a real position.
  glm::vec3 clicked_at{-99.0f};
  Furrowkin::Selectable* clicked = nullptr;
};

TEST_F(PointerTest, AStillPressLongClicksOnceAtHalfASecondThenHoldsFromAFifthLater) {
  Pointer({640, 300});
  Button(0, true);
  for (int i = 0; i < 64; ++i) Step(); // one second
  // The press lands on frame 1; its timer passes 0.5 s on frame 33.
  ASSERT_EQ(long_clicks, std::vector<int>{33});
  ASSERT_FALSE(holds.empty());
  // Frame 33 is 33/64 s, the first time above 0.5. The timer then starts again and 13 more frames
  // give 13/64 = 0.203 s, the first time above 0.2, hence 33 + 13 = 46.
  EXPECT_EQ(holds.front(), 46) << "0.2 s after the long click restarted the timer";
  EXPECT_EQ(holds.back(), 64) << "then every frame";
  // Frames 46 to 64 inclusive are 19.
  EXPECT_EQ(holds.size(), 19u);
  Button(0, false);
  Step();
  EXPECT_EQ(releases, 1);
}

TEST_F(PointerTest, APressThatWandersHoldsFromAFifthOfASecondAndNeverLongClicks) {
  Pointer({640, 300});
  Button(0, true);
  Step();
  // The pointer moves 12 pixels on the second frame. Wandering rules out the long click but does
  // not restart the timer, so the hold still counts from the press.
  Pointer({652, 300}); // more than 5 pixels away
  for (int i = 0; i < 40; ++i) Step();
  EXPECT_TRUE(long_clicks.empty());
  ASSERT_FALSE(holds.empty());
  EXPECT_EQ(holds.front(), 13) << "13 / 64 s is the first time past 0.2 s";
}

TEST_F(PointerTest, TwoFingersPinchAndTwistFromTheirSecondFrame) {
  const float h = static_cast<float>(engine::Screen::Height());
  Touches({{500, 300}, {700, 300}}, engine::TouchPhase::Began);
  Step();
  EXPECT_EQ(mouse->GetTouchZoom(), 0.0f) << "the first frame only remembers the fingers";
  EXPECT_EQ(mouse->GetTouchRotate(), 0.0f);

  Touches({{450, 300}, {750, 300}}, engine::TouchPhase::Moved);
  Step();
  // The fingers go from 200 to 300 pixels apart, and the change of 100 is given as a fraction of
  // the screen height.
  EXPECT_NEAR(mouse->GetTouchZoom(), 100.0f / h, 1e-5f);
  EXPECT_NEAR(mouse->GetTouchRotate(), 0.0f, 1e-4f);

  // A 30 degree twist counter-clockwise, then 60 more in one frame (capped).
  glm::vec2 mid(600, 300);
  // Puts the two fingers on opposite ends of a 300 pixel line through `mid`. At 0 degrees that is
  // where the last touches were, so the first call turns them by exactly its angle without any
  // pinch.
  auto at = [&](float degrees) {
    float a = degrees * engine::mathf::kDeg2Rad;
    glm::vec2 r(150.0f * std::cos(a), 150.0f * std::sin(a));
    return std::vector<glm::vec2>{mid - r, mid + r};
  };
  Touches(at(30), engine::TouchPhase::Moved);
  Step();
  EXPECT_NEAR(mouse->GetTouchRotate(), 30.0f, 0.01f);
  Touches(at(90), engine::TouchPhase::Moved);
  Step();
  // The turn from 30 to 90 degrees is 60 in one frame, and the result stops at 45.
  EXPECT_FLOAT_EQ(mouse->GetTouchRotate(), 45.0f);
  EXPECT_TRUE(mouse->IsDoubleTouch());
}

TEST_F(PointerTest, SignedAnglesOfDegenerateVectorsAreZero) {
  // A zero vector has no direction, so the answer is a plain 0 and not a NaN that would spread
  // into the camera's rotation.
  EXPECT_EQ(PlayerControlsMouse::SignedAngle({0, 0}, {1, 0}), 0.0f);
  EXPECT_NEAR(PlayerControlsMouse::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4f);
  EXPECT_NEAR(PlayerControlsMouse::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);
}

TEST_F(PointerTest, AClickOnTheSkyReportsTheLastFloorPoint) {
  // This first click gives the pointer a floor point to remember, which the click on the sky below
  // falls back on.
  ClickWorld({2, 0, 3});
  EXPECT_NEAR(clicked_at.x, 2.0f, 1e-3f);
  EXPECT_NEAR(clicked_at.z, 3.0f, 1e-3f);
  // Level with the horizon, the top half of the screen looks into the sky.
  engine::Camera::Main()->transform().LookAt({0, 10, 10});
  // Screen y grows upwards, so Height() - 1 is the top row of pixels.
  Pointer({640, static_cast<float>(engine::Screen::Height()) - 1});
  Button(0, true);
  Frame();
  EXPECT_NEAR(clicked_at.x, 2.0f, 1e-3f);
  EXPECT_NEAR(clicked_at.z, 3.0f, 1e-3f);
}

TEST_F(PointerTest, AClickNamesTheClickableObjectUnderThePointer) {
  engine::World::Get().BeginBatch();
  engine::GameObject* crate = MakeWall({3, 0.5f, 2}, {1, 1, 1});
  auto* select = crate->AddComponent<Furrowkin::Selectable>();
  engine::World::Get().EndBatch();
  Frame();
  // The crate is 1 m high and centred at 0.5, so y = 1.0 aims at the middle of its top face.
  ClickWorld({3, 1.0f, 2});
  EXPECT_EQ(clicked, select);
  EXPECT_TRUE(mouse->IsInRaycast(select));
  EXPECT_TRUE(select->IsHovered());

  // The type is read anew for each click, so changing it on a live object is enough and the crate
  // need not be made again.
  select->type = Furrowkin::SelectableType::CantSelect;
  ClickWorld({3, 1.0f, 2});
  EXPECT_EQ(clicked, nullptr) << "an object that cannot be selected is walked over";
}

} // namespace
} // namespace fk_player_test
