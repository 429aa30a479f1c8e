#pragma once
// The reward waiting for a rewarded video. Whoever asks the host for a
// video leaves its reward here; the host's report that the video was
// watched pays it once. One reward waits at a time: a second request before
// the report replaces the first, a report with nothing waiting pays
// nothing, and a reward whose requester is gone by then is dropped. The
// host bridge owns the one in use (HostBridge::ShowRewardVideo).

#include "engine/core/handle.h"

#include <functional>

namespace engine {

class Component;

class RewardedVideo {
public:
  using Reward = std::function<void()>;

  // Stores `reward` for `requester` (nullptr: a reward that needs no owner;
  // an empty reward: a video that pays nothing), replacing any other.
  void Request(const Component* requester, Reward reward);
  // Drops what waits (a video that carries no reward).
  void Clear();
  // The video was watched: runs what waits, once. False when nothing was
  // paid.
  bool Watched();
  bool HasPendingReward() const { return static_cast<bool>(reward_); }

private:
  Reward reward_;
  Handle<Component> requester_;
  bool has_requester_ = false;
};

} // namespace engine
