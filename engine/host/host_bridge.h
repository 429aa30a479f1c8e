#pragma once
// The bridge between the game and the application it runs inside.
//
// The game calls host methods by name (HostBridge::Call("ShowAD_JL")); a call
// never fails as far as the game can tell: with no host, or a host that
// lacks the method, it is logged and the game goes on. The host answers by
// posting callbacks, a method with one string for the scene object of a
// given name; they are queued and delivered on the main thread at the start
// of the next frame (engine::SendMessageToObject). Posting is safe from any
// thread, which a phone's host needs; everything else is main-thread only.
//
// The bridge is an engine system, not a scene object, so it outlives scene
// loads.
//
// Rewarded videos: the requester leaves its reward with the bridge
// (ShowRewardVideo) and the host reports the watched video as
// "ADSS".RVCallBack. An object of that name receives the report as any other
// callback and hands it back here (RewardVideoWatched); with none in the
// scene, the bridge pays the waiting reward itself.

#include "engine/core/world.h"
#include "engine/host/rewarded_video.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class HostBackend;

// The object and method the host calls when a rewarded video was watched.
inline constexpr std::string_view kRewardReceiver = "ADSS";
inline constexpr std::string_view kRewardReport = "RVCallBack";

class HostBridge final : public EngineSystem {
public:
  // The running bridge, or nullptr when none was started.
  static HostBridge* Get();
  // Installs `backend` and joins the World. A second Start replaces the first.
  static HostBridge& Start(std::unique_ptr<HostBackend> backend);
  static void Shutdown();

  // ---- calls to the host (no-ops without a bridge) ----
  static void Call(std::string_view method);
  // The value request form: (receiving object, callback method, test value).
  static void Call(std::string_view method, std::string_view receiver, std::string_view callback,
                   std::string_view value);
  // none when there is no host or the call failed.
  static std::optional<std::string> CallForString(std::string_view method);

  // ---- rewarded video ----
  // Leaves `reward` for `requester` (see RewardedVideo::Request) and asks the
  // host for a video ("ShowAD_JL"). Without a bridge no video can play, so
  // nothing is kept.
  static void ShowRewardVideo(const Component* requester, RewardedVideo::Reward reward);
  // A test video ("ShowTestJL"): it carries no reward, so it drops the
  // waiting one.
  static void ShowTestVideo();
  // The host: the video was watched. Pays the waiting reward once.
  static void RewardVideoWatched();
  static bool HasPendingReward();

  // ---- from the host ----
  // Queues `method(argument)` for the first active object named `object_name`.
  void PostCallback(std::string object_name, std::string method, std::string argument);
  // Delivers what was queued before this call (callbacks posted while
  // delivering wait for the next frame). BeginFrame calls it.
  void DeliverCallbacks();
  size_t PendingCallbacks() const;

  // The host asks the application to quit: the main loop reads the flag;
  // a handler, when set, is called too.
  void RequestQuit();
  bool QuitRequested() const { return quit_requested_; }
  void SetQuitHandler(std::function<void()> handler) { quit_handler_ = std::move(handler); }

  explicit HostBridge(std::unique_ptr<HostBackend> backend);
  ~HostBridge() override;
  HostBackend& backend() { return *backend_; }

  int SystemOrder() const override { return -40; }
  void BeginFrame() override;

private:
  struct Callback {
    std::string object_name, method, argument;
  };
  // Runs a host call, turning any exception into a log line.
  template <typename F> bool Guarded(std::string_view method, F&& call);

  std::unique_ptr<HostBackend> backend_;
  mutable std::mutex queue_mutex_;
  std::vector<Callback> queue_;
  RewardedVideo reward_;
  std::function<void()> quit_handler_;
  bool quit_requested_ = false;
};

} // namespace engine
