#include "engine/host/rewarded_video.h"

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

void RewardedVideo::Request(const Component* requester, Reward reward) {
  reward_ = std::move(reward);
  requester_ = Handle<Component>(const_cast<Component*>(requester));
  has_requester_ = requester != nullptr;
}

void RewardedVideo::Clear() {
  reward_ = nullptr;
  requester_.Reset();
  has_requester_ = false;
}

bool RewardedVideo::Watched() {
  if (!reward_) {
    LogInfo("A rewarded video was reported with no reward waiting for it");
    return false;
  }
  // Taken out first: a reward may request the next video itself.
  Reward reward = std::move(reward_);
  const bool requester_gone = has_requester_ && !requester_.Get();
  Clear();
  if (requester_gone) {
    LogInfo("A rewarded video was watched after its requester was gone; no reward");
    return false;
  }
  reward();
  return true;
}

} // namespace engine
