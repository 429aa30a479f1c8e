#include "engine/core/time.h"
#include "world_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;

std::vector<std::string> g_calls;

// Records its per-frame calls as "<tag>.<Call>"; can wake another
// component or put itself to sleep from its Update.
class Sleeper : public Component {
public:
  std::string tag;
  Sleeper* wakes = nullptr; // woken from this one's Update
  Component* enables = nullptr;
  void FixedUpdate() override { g_calls.push_back(tag + ".FixedUpdate"); }
  void Update() override {
    g_calls.push_back(tag + ".Update");
    if (wakes) wakes->WakeUpdate();
    if (enables) enables->SetEnabled(true);
  }
  void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
};

class UpdateSleepTest : public testing_world::WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    g_calls.clear();
    engine::Time::SetFixedDeltaTime(0.0f); // no fixed steps unless a test asks
  }
  Sleeper* Make(const std::string& tag) {
    auto* s = GameObject::Create(tag)->AddComponent<Sleeper>();
    s->tag = tag;
    return s;
  }
  // The Update calls of one frame, in order.
  std::vector<std::string> UpdatesOfAFrame() {
    g_calls.clear();
    Frames(1);
    std::vector<std::string> updates;
    for (const std::string& call : g_calls)
      if (call.size() > 7 && call.compare(call.size() - 7, 7, ".Update") == 0)
        updates.push_back(call);
    return updates;
  }
};

using Calls = std::vector<std::string>;

TEST_F(UpdateSleepTest, AnAsleepComponentMissesOnlyItsUpdateAndWakesInItsPlace) {
  engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
  Make("a");
  Sleeper* b = Make("b");
  Make("c");
  Frames(1);
  b->SleepUpdate();
  EXPECT_TRUE(b->IsUpdateAsleep());
  g_calls.clear();
  Frames(3);
  auto count = [](const std::string& call) {
    return std::count(g_calls.begin(), g_calls.end(), call);
  };
  EXPECT_EQ(count("b.Update"), 0);
  EXPECT_EQ(count("a.Update"), 3);
  EXPECT_EQ(count("b.FixedUpdate"), count("a.FixedUpdate"));
  EXPECT_GT(count("b.FixedUpdate"), 0);
  EXPECT_EQ(count("b.LateUpdate"), 3);
  b->WakeUpdate();
  EXPECT_FALSE(b->IsUpdateAsleep());
  EXPECT_EQ(UpdatesOfAFrame(), (Calls{"a.Update", "b.Update", "c.Update"}));
}

TEST_F(UpdateSleepTest, TimedSleepsWakeOnTheirClock) {
  Sleeper* engine_clock = Make("engine");
  Sleeper* game_clock = Make("game");
  Frames(1);
  engine_clock->SleepUpdateFor(0.1);
  game_clock->SleepUpdateForGame(0.1);
  engine::Time::SetGamePaused(true);
  EXPECT_TRUE(UpdatesOfAFrame().empty());
  Frames(4); // 5 frames of 1/60 s: not yet past 0.1 s
  EXPECT_EQ(UpdatesOfAFrame(), (Calls{"engine.Update"})) << "the pause stops only game time";
  engine::Time::SetGamePaused(false);
  Frames(5);
  EXPECT_EQ(UpdatesOfAFrame(), (Calls{"engine.Update", "game.Update"}));
}

TEST_F(UpdateSleepTest, AWakeOrALaterSleepCancelsAnEarlierTimedWake) {
  Sleeper* s = Make("s");
  Frames(1);
  s->SleepUpdateFor(0.05);
  s->WakeUpdate();
  s->SleepUpdate(); // for good this time: the old timer must not wake it
  Frames(10);
  EXPECT_TRUE(UpdatesOfAFrame().empty());
  s->SleepUpdateFor(1.0);
  s->SleepUpdateFor(0.05); // the later sleep decides
  Frames(3);
  EXPECT_EQ(UpdatesOfAFrame(), (Calls{"s.Update"}));
}

TEST_F(UpdateSleepTest, WokenOrEnabledDuringTheWalkByAnEarlierComponentRunsThatFrame) {
  Sleeper* waker = Make("waker");
  Sleeper* asleep = Make("asleep");
  Sleeper* disabled = Make("disabled");
  Sleeper* last = Make("last");
  Frames(1);
  asleep->SleepUpdate();
  disabled->SetEnabled(false);
  Frames(2); // both have left the walk by now
  EXPECT_EQ(UpdatesOfAFrame(), (Calls{"waker.Update", "last.Update"}));
  waker->wakes = asleep;
  waker->enables = disabled;
  EXPECT_EQ(UpdatesOfAFrame(),
            (Calls{"waker.Update", "asleep.Update", "disabled.Update", "last.Update"}));

  // Woken by a later component: from the next frame, like the original walk.
  waker->wakes = nullptr;
  waker->enables = nullptr;
  asleep->SleepUpdate();
  Frames(1);
  last->wakes = asleep;
  EXPECT_EQ(UpdatesOfAFrame(), (Calls{"waker.Update", "disabled.Update", "last.Update"}));
  last->wakes = nullptr;
  EXPECT_EQ(UpdatesOfAFrame(),
            (Calls{"waker.Update", "asleep.Update", "disabled.Update", "last.Update"}));
}

TEST_F(UpdateSleepTest, SleepOutlivesDeactivationAndStartDoesNotWake) {
  Sleeper* s = Make("s");
  s->SleepUpdate(); // before its Start: it starts but never updates
  Frames(2);
  EXPECT_TRUE(UpdatesOfAFrame().empty());
  s->gameObject().SetActive(false);
  s->gameObject().SetActive(true);
  EXPECT_TRUE(UpdatesOfAFrame().empty()) << "activation is not a wake";
  s->WakeUpdate();
  EXPECT_EQ(UpdatesOfAFrame(), (Calls{"s.Update"}));
  GameObject::Destroy(&s->gameObject());
  s->SleepUpdateFor(0.0);
  Frames(3); // the timed wake of a destroyed component is dropped
  EXPECT_TRUE(UpdatesOfAFrame().empty());
}

} // namespace
