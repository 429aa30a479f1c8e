#include "engine/host/host_bridge.h"

#include "engine/core/game_object.h"
#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/host/host_backend.h"

#include <exception>

namespace engine {

namespace {
std::unique_ptr<HostBridge> g_bridge;
}

HostBridge* HostBridge::Get() {
  return g_bridge.get();
}

HostBridge& HostBridge::Start(std::unique_ptr<HostBackend> backend) {
  // The old bridge must leave the World before it is destroyed, since the World was given a bare
  // pointer.
  Shutdown();
  g_bridge = std::make_unique<HostBridge>(std::move(backend));
  World::Get().AddSystem(g_bridge.get());
  return *g_bridge;
}

void HostBridge::Shutdown() {
  if (!g_bridge) return;
  World::Get().RemoveSystem(g_bridge.get());
  g_bridge.reset();
}

HostBridge::HostBridge(std::unique_ptr<HostBackend> backend) : backend_(std::move(backend)) {
  if (backend_) backend_->Attach(this);
}

HostBridge::~HostBridge() {
  // Runs before backend_ is destroyed, so the back end's own destructor already sees a null
  // bridge.
  if (backend_) backend_->Attach(nullptr);
}

template <typename F> bool HostBridge::Guarded(std::string_view method, F&& call) {
  if (!backend_) return false;
  try {
    call(*backend_);
    return true;
  } catch (const std::exception& e) {
    LogWarning("Host call " + std::string(method) + " failed: " + e.what());
  } catch (...) {
    LogWarning("Host call " + std::string(method) + " failed");
  }
  return false;
}

void HostBridge::Call(std::string_view method) {
  if (HostBridge* bridge = Get())
    bridge->Guarded(method, [&](HostBackend& host) { host.Call(method); });
}

void HostBridge::Call(std::string_view method, std::string_view receiver, std::string_view callback,
                      std::string_view value) {
  if (HostBridge* bridge = Get()) {
    bridge->Guarded(method, [&](HostBackend& host) {
      host.Call(method, std::string(receiver), std::string(callback), std::string(value));
    });
  }
}

std::optional<std::string> HostBridge::CallForString(std::string_view method) {
  HostBridge* bridge = Get();
  if (!bridge) return std::nullopt;
  std::optional<std::string> answer;
  // The assignment happens only if the call returns, so a throwing host leaves the answer empty.
  bridge->Guarded(method, [&](HostBackend& host) { answer = host.CallForString(method); });
  return answer;
}

void HostBridge::ShowRewardVideo(const Component* requester, RewardedVideo::Reward reward) {
  HostBridge* bridge = Get();
  if (!bridge) {
    LogInfo("No host to play a rewarded video");
    return;
  }
  bridge->reward_.Request(requester, std::move(reward));
  Call("ShowAD_JL");
}

void HostBridge::ShowTestVideo() {
  if (HostBridge* bridge = Get()) bridge->reward_.Clear();
  Call("ShowTestJL");
}

void HostBridge::RewardVideoWatched() {
  if (HostBridge* bridge = Get()) bridge->reward_.Watched();
}

bool HostBridge::HasPendingReward() {
  HostBridge* bridge = Get();
  return bridge && bridge->reward_.HasPendingReward();
}

void HostBridge::PostCallback(std::string object_name, std::string method, std::string argument) {
  std::lock_guard lock(queue_mutex_);
  queue_.push_back({std::move(object_name), std::move(method), std::move(argument)});
}

size_t HostBridge::PendingCallbacks() const {
  std::lock_guard lock(queue_mutex_);
  return queue_.size();
}

void HostBridge::DeliverCallbacks() {
  std::vector<Callback> due;
  {
    std::lock_guard lock(queue_mutex_);
    due.swap(queue_);
  }
  for (const Callback& c : due) {
    try {
      if (c.object_name == kRewardReceiver && c.method == kRewardReport &&
          !GameObject::Find(c.object_name)) {
        reward_.Watched();
        continue;
      }
      SendMessageToObject(c.object_name, c.method, c.argument);
    } catch (const std::exception& e) {
      LogError("Host callback " + c.object_name + "." + c.method + " failed: " + e.what());
    } catch (...) {
      LogError("Host callback " + c.object_name + "." + c.method + " failed");
    }
  }
}

void HostBridge::RequestQuit() {
  if (!quit_requested_) LogInfo("Host: the application was asked to quit");
  // Set before the handler runs, so the handler already reads QuitRequested as true.
  quit_requested_ = true;
  if (quit_handler_) quit_handler_();
}

void HostBridge::BeginFrame() {
  // Update goes first so that callbacks it posts are delivered in this same frame.
  Guarded("Update", [](HostBackend& host) { host.Update(); });
  DeliverCallbacks();
}

} // namespace engine
