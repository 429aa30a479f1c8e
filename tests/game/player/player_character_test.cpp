// The player character: walking to a clicked point around an obstacle,
// using what it walks onto, the busy state, stuck auto moves and the
// first-player look-up.

#include "game/world/selectable.h"
#include "player_fixture.h"

namespace fk_player_test {
namespace {

using Furrowkin::PlayerCharacter;
using Furrowkin::Selectable;

class CharacterTest : public PlayerWorldTest {
protected:
  // A floor, the controls and a camera high above looking down at the middle.
  void MakeStage() {
    MakeFloor();
    MakeControls();
    MakeCamera({0, 24, -14}, {0, 0, 0});
  }
  // A crate with something to do: using it counts.
  Selectable* MakeCrate(glm::vec3 at) {
    // The batch keeps the wall and its Selectable together, so the crate is complete when the
    // batch ends.
    engine::World::Get().BeginBatch();
    engine::GameObject* crate = MakeWall(at + glm::vec3(0, 0.5f, 0), {1, 1, 1});
    auto* select = crate->AddComponent<Selectable>();
    engine::World::Get().EndBatch();
    // All crates of a test add to the same counter, so a test with two crates needs another sign,
    // such as where the player went, to tell which was used.
    select->onUse.AddListener([this](PlayerCharacter*) { ++uses; });
    return select;
  }
  int uses = 0;
};

TEST_F(CharacterTest, AClickedPointIsReachedAroundAWall) {
  MakeStage();
  MakeWall({0, 1, 0}, {10, 2, 0.5f});
  PlayerCharacter* player = MakePlayer({0, 0, -5});
  Frame();
  glm::vec3 goal(0, 0, 5);
  ClickWorld(goal);
  ASSERT_TRUE(player->IsAutoMove());
  // A straight walk needs two points, its start and its end, so a third one means a corner.
  EXPECT_GT(player->GetPath().size(), 2u) << "the path bends around the wall";

  bool crossed_through = false;
  // The limit is 480 frames, 8 seconds at 60 frames a second, so a character that never arrives
  // fails the check below instead of hanging the test.
  for (int i = 0; i < 60 * 8 && player->IsAutoMove(); ++i) {
    glm::vec3 before = player->GetPosition();
    Frame();
    glm::vec3 after = player->GetPosition();
    // The wall is 10 wide around x = 0, so it covers x from -5 to 5. A change of sign in z between
    // two frames while x is inside that span means the character went through the wall and not
    // round its end.
    if ((before.z < 0) != (after.z < 0) && std::fabs(after.x) < 5.0f) crossed_through = true;
  }
  EXPECT_FALSE(player->IsAutoMove());
  EXPECT_FALSE(crossed_through);
  EXPECT_LT(glm::distance(player->GetInteractCenter(), goal), 2.0f * player->moving_threshold);
}

TEST_F(CharacterTest, AutoMovesWaitTwoHundredthsThenEndWhenStuck) {
  MakeStage();
  // The near face is at z = 2 - 0.25 = 1.75. With the navigation mesh off nothing plans a way
  // round, so the walk to z = 6 presses against it.
  MakeWall({0, 1, 2}, {10, 2, 0.5f});
  PlayerCharacter* player = MakePlayer({0, 0, 0}, /*use_navmesh=*/false);
  Frame();
  player->MoveTo({0, 0, 6}); // straight into the wall
  // One short frame of 0.01 s stays below the 0.02 s wait, where a usual frame of about 0.017 s
  // would come close to it.
  engine::World::Get().Frame(0.01f);
  EXPECT_FLOAT_EQ(player->GetMove().x, 0.0f);
  EXPECT_FLOAT_EQ(player->GetMove().z, 0.0f) << "no step before 0.02 s";
  // Half a second later the move is still being tried. The 120 frames after that add two seconds,
  // enough for the stuck timer to end it.
  Frames(30);
  EXPECT_TRUE(player->IsAutoMove());
  Frames(120);
  EXPECT_FALSE(player->IsAutoMove()) << "pressed against the wall for over a second";
  EXPECT_LT(player->GetPosition().z, 2.0f);
}

TEST_F(CharacterTest, ClickingAnObjectWalksThereAndUsesItOnceInRange) {
  MakeStage();
  Selectable* crate = MakeCrate({0, 0, 6});
  PlayerCharacter* player = MakePlayer({0, 0, -4});
  Frame();
  ClickWorld({0, 1.0f, 6});
  EXPECT_EQ(player->GetAutoSelectTarget(), crate);
  for (int i = 0; i < 60 * 6 && uses == 0; ++i) Frame();
  ASSERT_EQ(uses, 1);
  EXPECT_LE(glm::distance(player->GetPosition(), crate->GetPosition()),
            crate->GetUseRange(player) + 1e-3f);
  // Bodies that touch would have their centres about 0.8 m apart on the ground, half the crate
  // (0.5) plus the capsule radius (0.3).
  EXPECT_GT(glm::distance(player->GetPosition(), crate->GetPosition()), 1.0f)
      << "it stops at the crate, not in it";
  // One more second in range shows that arriving uses the crate a single time and that the target
  // is cleared afterwards.
  Frames(60);
  EXPECT_EQ(uses, 1);
  EXPECT_EQ(player->GetAutoSelectTarget(), nullptr);
}

TEST_F(CharacterTest, TheActionKeyUsesTheNearestObjectInReach) {
  MakeStage();
  MakeCrate({3, 0, 0});
  MakeCrate({-9, 0, 0}); // out of the 5 m search
  PlayerCharacter* player = MakePlayer({0, 0, 0});
  Frame();
  Key(engine::KeyCode::Space, true);
  Frame();
  // The release is queued here and reaches the input with the first frame of the loop, so the key
  // is down for exactly one frame.
  Key(engine::KeyCode::Space, false);
  for (int i = 0; i < 60 * 3 && uses == 0; ++i) Frame();
  EXPECT_EQ(uses, 1);
  EXPECT_GT(player->GetPosition().x, 0.5f) << "it went to the near crate";
}

TEST_F(CharacterTest, BusyHoldsTheCharacterStillUntilTheWaitEnds) {
  MakeStage();
  PlayerCharacter* player = MakePlayer({0, 0, 0});
  Frame();
  bool done = false;
  // The wait of 0.5 s is 30 frames. The first check comes at frame 20, ClickWorld runs two more,
  // and the next 20 bring it to 42, well past the end.
  player->TriggerBusy(0.5f, [&] { done = true; });
  // W is never released, so the walk at the end of the test needs no new key event, only the end
  // of the busy state.
  Key(engine::KeyCode::W, true);
  Frames(20);
  EXPECT_TRUE(player->IsBusy());
  EXPECT_LT(Flat(player->GetPosition(), {0, 0, 0}), 0.01f) << "keys do not move a busy character";
  ClickWorld({5, 0, 5});
  EXPECT_TRUE(player->IsBusy()) << "a click does not cancel a plain busy wait";
  Frames(20);
  EXPECT_TRUE(done);
  EXPECT_FALSE(player->IsBusy());
  Frames(20);
  EXPECT_GT(Flat(player->GetPosition(), {0, 0, 0}), 0.5f) << "free again, it walks";
}

TEST_F(CharacterTest, AClickCancelsAnActionInProgressWithoutItsEffect) {
  MakeStage();
  PlayerCharacter* player = MakePlayer({0, 0, 0});
  Frame();
  bool done = false;
  player->TriggerProgressBusy(1.0f, [&] { done = true; });
  EXPECT_TRUE(player->IsBusy() && player->CanCancelBusy());
  Frames(10);
  ClickWorld({4, 0, 0});
  EXPECT_FALSE(player->IsBusy());
  // Ninety frames are 1.5 s, longer than the whole action, so a callback that was merely delayed
  // would have run by now.
  Frames(90);
  EXPECT_FALSE(done) << "a cancelled action has no effect";
  EXPECT_GT(player->GetPosition().x, 1.0f) << "and the click's walk goes ahead";
}

TEST_F(CharacterTest, TheFirstPlayerIsTheLowestIdAndComesBackAfterAReload) {
  // Id 1 is made before id 0, so returning whichever character was created first would fail the
  // next look-up.
  PlayerCharacter* one = MakePlayer({0, 0, 0}, false, 1);
  EXPECT_EQ(PlayerCharacter::GetFirst(), one);
  PlayerCharacter* zero = MakePlayer({2, 0, 0}, false, 0);
  EXPECT_EQ(PlayerCharacter::GetFirst(), zero);
  EXPECT_EQ(PlayerCharacter::Get(1), one);
  // Player 0 stands at x = 2, which is 0.1 m from the point: inside a range of 5 but outside 0.05,
  // where the answer is null.
  EXPECT_EQ(PlayerCharacter::GetNearest({1.9f, 0, 0}, 5.0f), zero);
  EXPECT_EQ(PlayerCharacter::GetNearest({1.9f, 0, 0}, 0.05f), nullptr);
  // The reset takes both characters out of the look-up, so `one` and `zero` must not be used below
  // this line.
  engine::World::Get().Reset();
  EXPECT_EQ(PlayerCharacter::GetFirst(), nullptr);
  // A scene loaded again brings a new player 0: it is the first one now.
  PlayerCharacter* again = MakePlayer({0, 0, 0}, false, 0);
  EXPECT_EQ(PlayerCharacter::GetFirst(), again);
}

TEST_F(CharacterTest, TeleportMovesBodyObjectAndRecord) {
  MakeStage();
  Furrowkin::PlayerData::NewGame("teleport");
  PlayerCharacter* player = MakePlayer({0, 0, 0});
  Frame();
  player->Teleport({6, 0, -3});
  EXPECT_EQ(player->GetPosition(), glm::vec3(6, 0, -3));
  glm::vec3 saved = player->Data()->position;
  EXPECT_EQ(saved, glm::vec3(6, 0, -3));
  // The physics steps in these frames would pull the character back if the teleport had moved the
  // object and left the rigidbody behind.
  Frames(10);
  EXPECT_LT(Flat(player->GetPosition(), {6, 0, -3}), 0.01f) << "the body stays where it was put";
}

} // namespace
} // namespace fk_player_test
