#pragma once
// The advertisement singleton: asks the host application to show
// advertisements and hands out the reward of a watched video. The host
// addresses it by its object name, "ADSS" (RVCallBack when a rewarded video
// was watched).
//
// A reward belongs to the video it was requested with: the host's report
// pays the latest request once, and only while its requester still exists.
// A second request before the report replaces the first; a report with no
// request outstanding pays nothing. The waiting reward is kept by the host
// bridge, so the game's own requests (which never see this object) and
// these share the one video.

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <functional>
#include <string>

class ADSS : public engine::Component {
public:
  FK_REFLECT(ADSS)
  FK_REFLECT_END

  using Callback = std::function<void()>;

  // The live instance, created (surviving scene loads) when there is none.
  static ADSS* Ins();

  // ---- rewarded video ----
  // Stores `reward` for `requester` (nullptr: a reward that needs no owner)
  // and asks the host to play a rewarded video.
  void ShowRewardVideoAd(const engine::Component* requester, Callback reward);
  // A rewarded video with no reward attached; it replaces any outstanding one.
  void ShowAD_JL();
  // The host: the video was watched.
  void RVCallBack(const std::string& argument);
  bool HasPendingReward() const;

  // ---- other host calls ----
  void ShowCustomAd(); // a native advertisement
  void ShowAD_Panel();
  void ShowTestJL();
  void StartGame();
  void GameExit();
  void CleanPackageData(); // account cancellation: the host erases the app's data
  // Accepted from the host and ignored.
  void DebugName(const std::string& name);
  void EditorCallBack(Callback callback);
};
