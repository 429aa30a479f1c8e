#pragma once
// Button actions of the publisher's screens, bound by name in the screen
// content, and a native advertisement when the screen appears.

#include "engine/core/component.h"
#include "engine/core/reflect.h"

class ShowAD : public engine::Component {
public:
  // Show a native advertisement whenever this screen becomes visible.
  bool isEnableShow = false;
  // Declared for the content; nothing reads them.
  bool isAddTodesk = false;
  bool isJLShow = false;
  bool playGo = false;
  static inline int ADtpeyNum = 0;

  FK_REFLECT(ShowAD)
  FK_FIELD(isEnableShow)
  FK_FIELD(isAddTodesk)
  FK_FIELD(isJLShow)
  FK_FIELD(playGo)
  FK_REFLECT_END

  // The coins a watched video from Show_JL pays into "Total_Cash".
  static constexpr int kVideoCash = 500;

  void OnEnable() override;

  void ShowYS();
  void ShowCustomAd();
  // A rewarded video that adds kVideoCash to "Total_Cash" when watched.
  void Show_JL();
  // Back to the home screen.
  void 首页();
  void CleanPackageData();
  void ShowTestJL();
  void StartGame();
  void AddToDesk() {}
};
