// The follow camera: zoom limits, free-look tilt limits, a look stick that
// turns at the same rate whatever the frame rate, and a scene without a
// player.

#include "player_fixture.h"

#include <glm/geometric.hpp>

namespace fk_player_test {
namespace {

using Furrowkin::FreelookMode;
using Furrowkin::TheCamera;

class CameraTest : public PlayerWorldTest {
protected:
  // A floor, the controls, a player at the origin and the camera behind it.
  TheCamera* MakeScene(glm::vec3 offset = {0, 6, -8}) {
    MakeFloor();
    MakeControls();
    MakePlayer({0, 0, 0}, false);
    MakeCamera(offset, {0, 0, 0}, true);
    Frames(2); // the first frame finds the player
    return TheCamera::Get();
  }
  void Scroll(float steps) {
    Feed([steps](engine::InputSink& s) { s.OnScroll({0.0f, steps}); });
  }
  static float Yaw(const TheCamera& camera) {
    glm::vec3 front = camera.GetFacingFront();
    return std::atan2(front.x, front.z) * engine::mathf::kRad2Deg;
  }
};

TEST_F(CameraTest, ZoomStopsAtHalfAndAtTwiceTheOffset) {
  TheCamera* camera = MakeScene();
  glm::vec3 offset = camera->follow_offset;
  for (int i = 0; i < 20; ++i) {
    Scroll(1.0f);
    Frame();
  }
  EXPECT_FLOAT_EQ(camera->current_zoom, 0.5f);
  Frames(120);
  EXPECT_NEAR(glm::length(camera->GetCamTargetTransform()->LocalPosition()),
              glm::length(offset) * 0.5f, 1e-3f);

  for (int i = 0; i < 40; ++i) {
    Scroll(-1.0f);
    Frame();
  }
  EXPECT_FLOAT_EQ(camera->current_zoom, -1.0f);
  Frames(120);
  EXPECT_NEAR(glm::length(camera->GetCamTargetTransform()->LocalPosition()),
              glm::length(offset) * 2.0f, 1e-3f);
}

TEST_F(CameraTest, FreeLookStopsAtTheLastAllowedTiltBothWays) {
  TheCamera* camera = MakeScene({0, 2, -8});
  camera->freelook_mode = FreelookMode::Always;
  camera->freelook_speed_x = 3.0f;
  camera->freelook_speed_y = 3.0f;
  for (float direction : {1.0f, -1.0f}) {
    float highest = -1.0f, lowest = 1.0f;
    for (int i = 0; i < 200; ++i) {
      // Each frame tilts the view by 6 degrees (30 pixels of motion).
      Feed([direction](engine::InputSink& s) { s.OnMouseMotion({0.0f, 30.0f * direction}); });
      Frame();
      float y = camera->transform().Forward().y;
      highest = std::max(highest, y);
      lowest = std::min(lowest, y);
    }
    EXPECT_TRUE(camera->IsFreelook());
    EXPECT_LE(highest, camera->freelook_max_up + 1e-4f);
    EXPECT_GE(lowest, -camera->freelook_max_down - 1e-4f);
    // It got close to the limit it was pushed toward (the mouse up looks up).
    if (direction > 0)
      EXPECT_GT(highest, camera->freelook_max_up - 0.1f);
    else
      EXPECT_LT(lowest, -camera->freelook_max_down + 0.1f);
  }
}

TEST_F(CameraTest, TheLookStickTurnsAsFastAtAnyFrameRate) {
  // One simulated second of a full look stick to the right, at two rates.
  auto turned = [this](float fps) {
    TheCamera* camera = MakeScene();
    camera->freelook_mode = FreelookMode::Hold;
    camera->freelook_speed_x = 3.0f;
    Furrowkin::PlayerControls* controls = Furrowkin::PlayerControls::Get(0);
    controls->gamepad_controls = controls->gamepad_linked = true;
    controls->gamepad_freelook = [] { return glm::vec2(0.2f, 0.0f); };
    float before = Yaw(*camera);
    Frames(static_cast<int>(fps), 1.0f / fps);
    float after = Yaw(*camera);
    engine::World::Get().Reset();
    return engine::mathf::DeltaAngle(before, after);
  };
  float at_30 = turned(30.0f);
  float at_120 = turned(120.0f);
  EXPECT_GT(std::fabs(at_30), 10.0f);
  EXPECT_NEAR(at_30, at_120, 1.0f);
}

TEST_F(CameraTest, WithoutAPlayerTheCameraStaysPut) {
  MakeFloor();
  MakeControls();
  engine::Camera* cam = MakeCamera({3, 5, -7}, {3, 0, 0}, true);
  glm::vec3 start = cam->transform().Position();
  Scroll(3.0f);
  Frames(30);
  EXPECT_EQ(cam->transform().Position(), start);
}

TEST_F(CameraTest, KeysMoveTheCharacterAwayFromTheCamera) {
  TheCamera* camera = MakeScene();
  Furrowkin::PlayerCharacter* player = Furrowkin::PlayerCharacter::GetFirst();
  Key(engine::KeyCode::W, true);
  Frames(30);
  EXPECT_GT(player->GetPosition().z, 0.5f);
  EXPECT_NEAR(player->GetPosition().x, 0.0f, 0.05f);
  Key(engine::KeyCode::W, false);
  Frames(30);

  // Q turns the view left: W then leads to the camera's new front.
  Key(engine::KeyCode::Q, true);
  Frames(45); // 120 degrees per second
  Key(engine::KeyCode::Q, false);
  Frame();
  glm::vec3 front = camera->GetFacingFront();
  EXPECT_NEAR(Yaw(*camera), -90.0f, 3.0f);
  glm::vec3 from = player->GetPosition();
  Key(engine::KeyCode::W, true);
  Frames(30);
  glm::vec3 moved = glm::normalize(player->GetPosition() - from);
  EXPECT_GT(glm::dot(moved, front), 0.95f);
}

} // namespace
} // namespace fk_player_test
