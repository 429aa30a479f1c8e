#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/host/recording_host.h"
#include "host_receiver.h"

#include <thread>

namespace testing_host {
// Connects callback names such as "setPolicy" to the methods of HostReceiver.
// desktop_host_test.cpp uses the same receiver and has no such lines of its own, so removing one
// here affects its tests too.
FK_METHOD_STRING(HostReceiver, setEmail)
FK_METHOD_STRING(HostReceiver, setPolicy)
FK_METHOD_STRING(HostReceiver, setZhuXiao)
FK_METHOD_STRING(HostReceiver, setMoreGame)
FK_METHOD_STRING(HostReceiver, RVCallBack)
} // namespace testing_host

namespace {

using engine::HostBridge;
using engine::RecordingHost;
using testing_host::HostReceiver;

class HostBridgeTest : public testing_host::HostTest {
protected:
  void SetUp() override {
    HostTest::SetUp();
    auto host = std::make_unique<RecordingHost>();
    host_ = host.get();
    HostBridge::Start(std::move(host));
  }
  // Borrowed: the bridge owns the host, so this must not be used after HostBridge::Shutdown().
  RecordingHost* host_ = nullptr;
};

TEST_F(HostBridgeTest, CallsReachTheHostByNameWithTheirArguments) {
  HostBridge::Call("ShowAD_JL");
  HostBridge::Call("SetPolicy", "PolicyButton", "setPolicy", "-1");
  ASSERT_EQ(host_->calls().size(), 2u);
  EXPECT_EQ(host_->calls()[0].method, "ShowAD_JL");
  EXPECT_TRUE(host_->calls()[0].arguments.empty());
  EXPECT_EQ(host_->calls()[1].arguments,
            (std::vector<std::string>{"PolicyButton", "setPolicy", "-1"}));

  host_->SetValue("GetChannel", "store");
  EXPECT_EQ(HostBridge::CallForString("GetChannel"), "store");
}

// The inactive object is created first under the same name, so a lookup that ignored activity
// could pick it. The call passes "1" and the scripted answer is "-1", which tells the answer from
// an echo.
TEST_F(HostBridgeTest, AnswersArriveBetweenFramesOnTheNamedActiveObject) {
  HostReceiver* hidden = Receiver("PolicyButton");
  hidden->gameObject().SetActive(false);
  HostReceiver* shown = Receiver("PolicyButton");
  host_->SetAnswer("SetPolicy", "-1");
  HostBridge::Call("SetPolicy", "PolicyButton", "setPolicy", "1");
  EXPECT_TRUE(shown->received.empty()) << "not inside the call";
  EXPECT_EQ(HostBridge::Get()->PendingCallbacks(), 1u);
  Frames(1);
  EXPECT_EQ(shown->received, (std::vector<std::string>{"setPolicy(-1)"}));
  EXPECT_TRUE(hidden->received.empty()) << "an inactive object is not addressed";
}

// Covers a failing host method, a value the host does not have, a callback without a receiver, and
// calls made with no host. None of them may throw into the caller.
TEST_F(HostBridgeTest, FailuresAreSwallowedAndLogged) {
  engine::LogCapture log;
  host_->SetFailing("MoreGame");
  HostBridge::Call("MoreGame");
  EXPECT_TRUE(log.Contains("Host call MoreGame failed"));
  EXPECT_EQ(HostBridge::CallForString("NoSuchValue"), std::nullopt);

  host_->PushCallback("Nobody", "setEmail", "x");
  Frames(1); // a callback for a missing object is dropped with a log line
  EXPECT_TRUE(log.Contains("Nobody"));

  HostBridge::Shutdown();
  HostBridge::Call("ShowAD_YS"); // without a host: nothing happens
  EXPECT_EQ(HostBridge::CallForString("GetChannel"), std::nullopt);
}

// Answering a callback with a new host call: the new answer waits a frame.
class EagerReceiver : public engine::Component {
public:
  std::vector<std::string> received;
  void setName(const std::string& v) {
    received.push_back("setName(" + v + ")");
    // Posts from inside a delivery. "a" queues "a+", which in turn queues "a++", so a frame that
    // also delivered new entries would never end.
    HostBridge::Get()->PostCallback(gameObject().name(), "setName", v + "+");
  }
};
FK_METHOD_STRING(EagerReceiver, setName)

TEST_F(HostBridgeTest, CallbacksPostedWhileDeliveringWaitAFrame) {
  auto* eager = engine::GameObject::Create("Mail")->AddComponent<EagerReceiver>();
  host_->PushCallback("Mail", "setName", "a");
  Frames(1);
  EXPECT_EQ(eager->received, (std::vector<std::string>{"setName(a)"}));
  Frames(1);
  EXPECT_EQ(eager->received.size(), 2u);
}

TEST_F(HostBridgeTest, AnotherThreadMayPostCallbacks) {
  HostReceiver* ads = Receiver("ADSS");
  std::thread poster([] {
    for (int i = 0; i < 200; ++i) HostBridge::Get()->PostCallback("ADSS", "RVCallBack", "");
  });
  // Joined before the frame, so the 200 callbacks are queued by then and the count is exact.
  poster.join();
  Frames(1);
  EXPECT_EQ(ads->received.size(), 200u);
}

// With no object named "ADSS" in the scene (the game itself), the bridge
// pays the waiting reward on the host's report.
TEST_F(HostBridgeTest, AWaitingRewardIsPaidOnceToTheLatestLiveRequester) {
  HostReceiver* first = Receiver("First");
  HostReceiver* second = Receiver("Second");
  int paid_first = 0, paid_second = 0;
  auto report = [&] {
    host_->PushCallback("ADSS", "RVCallBack");
    Frames(1);
  };

  HostBridge::ShowRewardVideo(first, [&] { ++paid_first; });
  EXPECT_EQ(host_->CountCalls("ShowAD_JL"), 1);
  EXPECT_TRUE(HostBridge::HasPendingReward());
  report();
  EXPECT_EQ(paid_first, 1);
  report();
  EXPECT_EQ(paid_first, 1) << "a second report pays nothing";

  HostBridge::ShowRewardVideo(first, [&] { ++paid_first; });
  HostBridge::ShowRewardVideo(second, [&] { ++paid_second; });
  report();
  EXPECT_EQ(paid_first, 1) << "replaced by the later request";
  EXPECT_EQ(paid_second, 1);

  HostBridge::ShowRewardVideo(second, [&] { ++paid_second; });
  HostBridge::ShowTestVideo();
  EXPECT_FALSE(HostBridge::HasPendingReward()) << "a test video carries no reward";
  EXPECT_EQ(host_->CountCalls("ShowTestJL"), 1);

  HostBridge::ShowRewardVideo(second, [&] { ++paid_second; });
  engine::GameObject::Destroy(&second->gameObject());
  Frames(1);
  report();
  EXPECT_EQ(paid_second, 1) << "a requester that is gone gets nothing";
  EXPECT_FALSE(HostBridge::HasPendingReward());

  HostBridge::ShowRewardVideo(nullptr,
                              [&] { HostBridge::ShowRewardVideo(nullptr, [&] { ++paid_first; }); });
  report();
  EXPECT_TRUE(HostBridge::HasPendingReward()) << "a reward may ask for the next video";
  report();
  EXPECT_EQ(paid_first, 2);
}

TEST_F(HostBridgeTest, QuitRequestSetsTheFlagAndCallsTheHandler) {
  int handled = 0;
  // Captures a local by reference, so the handler must not run after this body returns. The count
  // is checked without a frame, as the handler is expected to run inside RequestQuit().
  HostBridge::Get()->SetQuitHandler([&] { ++handled; });
  EXPECT_FALSE(HostBridge::Get()->QuitRequested());
  HostBridge::Get()->RequestQuit();
  EXPECT_TRUE(HostBridge::Get()->QuitRequested());
  EXPECT_EQ(handled, 1);
}

} // namespace
