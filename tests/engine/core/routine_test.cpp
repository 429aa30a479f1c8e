/*
 * Checks coroutine routines, calls delayed by method name, and messages sent to an object found by
 * name. A routine runs at once to its first wait when started, and after that moves on only when
 * Frames advances the world. Waiter writes to its log at each stage, so the tests can tell how far
 * a routine got, while the world's routine count shows whether it has ended.
 */
#include "engine/core/invoke.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "world_fixture.h"

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Routine;

class Waiter : public Component {
public:
  std::vector<std::string> log;
  int pings = 0;
  std::string last_message;

  static Routine Sequence(Waiter* self) {
    self->log.push_back("begin");
    co_await engine::NextFrame();
    self->log.push_back("next frame");
    co_await engine::Wait(0.5);
    self->log.push_back("half second");
    // The inner routine starts within the same resume, so "half second" and "inner" are logged in
    // one frame. The outer one continues in the frame the inner one finishes.
    co_await Inner(self);
    self->log.push_back("after inner");
  }
  static Routine Inner(Waiter* self) {
    self->log.push_back("inner");
    co_await engine::Wait(0.1);
    self->log.push_back("inner done");
  }
  static Routine GameClock(Waiter* self) {
    co_await engine::WaitGame(0.5);
    self->log.push_back("game half second");
  }
  // Takes a pointer because the id exists only once StartRoutine has returned, by which time the
  // body has already run to its first wait. The NextFrame before the read gives the caller time to
  // store it.
  static Routine StopsItself(Waiter* self, uint64_t* id) {
    co_await engine::NextFrame();
    self->StopRoutine(*id); // ends after this suspension point, not mid-run
    self->log.push_back("still running");
    co_await engine::NextFrame();
    self->log.push_back("never");
  }
  void Ping() { ++pings; }
  void Message(const std::string& text) { last_message = text; }
};

// Makes the methods reachable by their names as text. "Missing" has no such entry, so a message to
// it is refused.
FK_METHOD(Waiter, Ping)
FK_METHOD_STRING(Waiter, Message)

class RoutineTest : public testing_world::WorldTest {};

TEST_F(RoutineTest, WaitsAndNestedRoutines) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartRoutine(Waiter::Sequence(w));
  EXPECT_EQ(w->log, (std::vector<std::string>{"begin"})) << "runs at once to its first wait";
  Frames(1, 0.1f);
  EXPECT_EQ(w->log.back(), "next frame");
  // The half second counts from the frame that logged "next frame": four frames give 0.4 s, the
  // fifth 0.5 s, and one more covers the inner 0.1 s.
  Frames(4, 0.1f);
  EXPECT_EQ(w->log.back(), "next frame") << "0.4 s is not yet half a second";
  Frames(1, 0.1f);
  EXPECT_EQ(w->log.back(), "inner");
  Frames(1, 0.1f);
  EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "next frame", "half second", "inner",
                                              "inner done", "after inner"}));
  EXPECT_EQ(engine::World::Get().routines().Count(), 0u);
}

TEST_F(RoutineTest, EndsWhenOwnerIsDestroyedOrDeactivatedButNotWhenDisabled) {
  GameObject* go = GameObject::Create("w");
  auto* w = go->AddComponent<Waiter>();
  w->StartRoutine(Waiter::Sequence(w));
  w->SetEnabled(false);
  Frames(1, 0.1f);
  EXPECT_EQ(w->log.back(), "next frame") << "a disabled component's routine keeps running";
  go->SetActive(false);
  // Ten frames would carry the sequence to its end if deactivation merely left it running. The
  // zero count below shows it was ended, not paused.
  Frames(10, 0.1f);
  EXPECT_EQ(w->log.back(), "next frame");
  EXPECT_EQ(engine::World::Get().routines().Count(), 0u);

  go->SetActive(true);
  w->StartRoutine(Waiter::Sequence(w));
  GameObject::Destroy(go);
  Frames(10, 0.1f); // would have finished if still alive
  EXPECT_EQ(engine::World::Get().routines().Count(), 0u);
}

TEST_F(RoutineTest, GameClockStopsWhilePaused) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartRoutine(Waiter::GameClock(w));
  engine::Time::SetGamePaused(true);
  // A full second passes, twice the wait, without progress. After unpausing, six frames give 0.6 s
  // of game time, enough for the whole 0.5 s.
  Frames(10, 0.1f);
  EXPECT_TRUE(w->log.empty());
  engine::Time::SetGamePaused(false);
  Frames(6, 0.1f);
  EXPECT_EQ(w->log, (std::vector<std::string>{"game half second"}));
}

TEST_F(RoutineTest, StoppingItselfIsSafe) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  // Must outlive the routine's first resume, which reads it through the pointer.
  uint64_t id = 0;
  id = w->StartRoutine(Waiter::StopsItself(w, &id));
  Frames(3);
  EXPECT_EQ(w->log, (std::vector<std::string>{"still running"}));
  EXPECT_EQ(engine::World::Get().routines().Count(), 0u);
}

TEST_F(RoutineTest, InvokeByNameOnceRepeatingAndCancelled) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->Invoke("Ping", 0.25f);
  // 0.2 s is short of the 0.25 s delay; the third frame brings 0.3 s and fires it.
  Frames(2, 0.1f);
  EXPECT_EQ(w->pings, 0);
  Frames(1, 0.1f);
  EXPECT_EQ(w->pings, 1);
  w->InvokeRepeating("Ping", 0.1f, 0.2f);
  EXPECT_TRUE(w->IsInvoking("Ping"));
  Frames(10, 0.1f); // fires at 0.1, 0.3, 0.5, 0.7, 0.9
  // One call from the single Invoke plus five repeats; the next repeat would be due at 1.1 s,
  // after these ten frames.
  EXPECT_EQ(w->pings, 6);
  w->CancelInvoke("Ping");
  Frames(10, 0.1f);
  EXPECT_EQ(w->pings, 6);
  EXPECT_FALSE(w->IsInvoking("Ping"));
}

TEST_F(RoutineTest, MessageToAnObjectFoundByName) {
  auto* w = GameObject::Create("Receiver")->AddComponent<Waiter>();
  EXPECT_TRUE(engine::SendMessageToObject("Receiver", "Message", "hello"));
  EXPECT_EQ(w->last_message, "hello");
  EXPECT_TRUE(engine::SendMessageToObject("Receiver", "Ping", "ignored"))
      << "a method without a parameter answers too";
  EXPECT_EQ(w->pings, 1);
  EXPECT_FALSE(engine::SendMessageToObject("Nobody", "Message", "x"));
  EXPECT_FALSE(engine::SendMessageToObject("Receiver", "Missing", "x"));
}

} // namespace
