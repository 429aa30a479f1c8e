/*
 * Runs web requests against prepared answers, with world frames as the only clock. A test sets
 * answers by address on the fake back end, calls WebGet, then steps frames; replies, timeouts and
 * waiting routines all move on with the simulated time, so nothing really waits and each result is
 * due at a known frame. The web system owns the back end, and the tests keep a plain pointer to it
 * for setting answers.
 */
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/net/fake_web_backend.h"
#include "engine/net/web_request.h"
#include "engine/net/web_system.h"

#include <gtest/gtest.h>

namespace {

using engine::FakeWebAnswer;
using engine::FakeWebBackend;
using engine::WebRequestStatus;
using engine::WebSystem;

class FakeWebTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::World::Get().Reset();
    auto backend = std::make_unique<FakeWebBackend>();
    // Taken before the move, which leaves backend empty. The pointer is good only until Shutdown.
    fake_ = backend.get();
    WebSystem::Start(std::move(backend));
  }
  void TearDown() override {
    // One test has already shut the system down by itself, so a second call must do no harm.
    WebSystem::Shutdown();
    engine::World::Get().Reset();
  }
  // At the default step, 4 frames make 0.2 s and 20 make a full second.
  void Frames(int n, float delta = 0.05f) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(delta);
  }
  FakeWebBackend* fake_ = nullptr;
};

TEST_F(FakeWebTest, AnswersDecideSuccessByStatusCode) {
  fake_->SetAnswer("http://ip.test/getIp", FakeWebAnswer::Reply(200, R"({"code":0})"));
  fake_->SetAnswer("http://ip.test/gone", FakeWebAnswer::Reply(404, "not here"));
  fake_->SetAnswer("http://ip.test/broken", FakeWebAnswer::Reply(500, ""));
  fake_->SetAnswer("http://ip.test/refused", FakeWebAnswer::Unreachable("connection refused"));
  struct Case {
    const char* url;
    WebRequestStatus status;
    long code;
    const char* body;
    const char* error_part;
  } cases[] = {
      {"http://ip.test/getIp", WebRequestStatus::Done, 200, R"({"code":0})", ""},
      {"http://ip.test/gone", WebRequestStatus::Failed, 404, "not here", "HTTP 404"},
      {"http://ip.test/broken", WebRequestStatus::Failed, 500, "", "HTTP 500"},
      {"http://ip.test/refused", WebRequestStatus::Failed, 0, "", "connection refused"},
      {"http://ip.test/unknown?key=secret", WebRequestStatus::Failed, 0, "", "could not connect"},
  };
  std::vector<std::shared_ptr<engine::WebRequest>> requests;
  for (const Case& c : cases) requests.push_back(engine::WebGet(c.url, 5.0f));
  // Even a refused or unknown address stays pending until a frame runs, so callers meet the same
  // order of events whatever the outcome.
  for (auto& r : requests) EXPECT_EQ(r->status(), WebRequestStatus::Pending) << "never at once";
  Frames(1);
  for (size_t i = 0; i < requests.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.url);
    EXPECT_EQ(requests[i]->status(), c.status);
    EXPECT_EQ(requests[i]->response_code(), c.code);
    EXPECT_EQ(requests[i]->body(), c.body);
    // An empty error_part is found at position 0 of any string, so for the successful case this
    // checks nothing.
    EXPECT_NE(requests[i]->error().find(c.error_part), std::string::npos) << requests[i]->error();
    EXPECT_EQ(requests[i]->error().find("secret"), std::string::npos) << "queries stay out of logs";
  }
  // The address with no answer set is counted as well.
  EXPECT_EQ(fake_->requested().size(), requests.size());
}

TEST_F(FakeWebTest, SlowAnswersTimeOutAtTheirTimeout) {
  // The last argument is the delay in seconds before the answer arrives. It falls between the two
  // timeouts below, 2.0 and 0.3, so one address gives both outcomes.
  fake_->SetAnswer("http://slow.test/", FakeWebAnswer::Reply(200, "late", 1.0));
  auto patient = engine::WebGet("http://slow.test/", 2.0f);
  auto hasty = engine::WebGet("http://slow.test/", 0.3f);
  Frames(4); // 0.2 s
  EXPECT_FALSE(hasty->Done());
  Frames(3); // 0.35 s
  EXPECT_EQ(hasty->status(), WebRequestStatus::Failed);
  EXPECT_NE(hasty->error().find("timed out"), std::string::npos);
  EXPECT_FALSE(patient->Done());
  // 4 + 3 + 14 = 21 frames of 0.05 s, just past the answer's delay of 1 s.
  Frames(14); // 1.05 s
  EXPECT_TRUE(patient->Succeeded());
  EXPECT_EQ(patient->body(), "late");
}

TEST_F(FakeWebTest, AbortAndNoWebSystemFail) {
  fake_->SetAnswer("http://a.test/", FakeWebAnswer::Reply(200, "x", 1.0));
  auto request = engine::WebGet("http://a.test/", 5.0f);
  // Aborted before any frame has run. The answer, due after 1 s, must not replace the failure.
  request->Abort();
  Frames(1);
  EXPECT_EQ(request->status(), WebRequestStatus::Failed);
  EXPECT_EQ(request->error(), "aborted");

  WebSystem::Shutdown();
  auto orphan = engine::WebGet("http://a.test/", 5.0f);
  EXPECT_EQ(orphan->status(), WebRequestStatus::Failed) << "fails at once without a back end";
}

// A component that looks up an address the way the game does, in a routine.
class CityLookup : public engine::Component {
public:
  std::string city;
  std::string failure;
  int finished = 0;

  // The url is taken by value because a coroutine keeps its own copy of its parameters; a
  // reference could outlive the caller's string while the routine waits. The self pointer is
  // copied too, but the component has to stay alive until the routine ends.
  static engine::Routine Lookup(CityLookup* self, std::string url) {
    auto request = engine::WebGet(url, 1.0f);
    co_await engine::WaitForRequest(request);
    if (request->Succeeded())
      self->city = request->body();
    else
      self->failure = request->error();
    // Counted on both outcomes, so a test can tell a failed lookup from one still waiting.
    ++self->finished;
  }
};

TEST_F(FakeWebTest, ARoutineWaitsForItsRequest) {
  fake_->SetAnswer("http://ip.test/getIp", FakeWebAnswer::Reply(200, "成都市", 0.2));
  auto* lookup = engine::GameObject::Create("AreaAdMgr")->AddComponent<CityLookup>();
  lookup->StartRoutine(CityLookup::Lookup(lookup, "http://ip.test/getIp"));
  // Both routines run on the same component and write different fields, one on success and one on
  // failure, so they do not disturb each other.
  lookup->StartRoutine(CityLookup::Lookup(lookup, "http://ip.test/none"));
  // 0.1 s: enough for the address without an answer to fail, too early for the reply due at 0.2 s.
  Frames(2);
  EXPECT_EQ(lookup->finished, 1) << "the unknown address failed first";
  EXPECT_NE(lookup->failure.find("could not connect"), std::string::npos);
  // 7 frames in all, 0.35 s, which is past the delay and still under the 1 s timeout.
  Frames(5);
  EXPECT_EQ(lookup->finished, 2);
  EXPECT_EQ(lookup->city, "成都市");
}

} // namespace
