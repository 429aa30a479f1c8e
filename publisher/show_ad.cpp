/*
 * Gives screen buttons methods to call by name, nearly all of which pass straight to ADSS::Ins().
 * The exceptions are 首页, which loads a scene itself, and AddToDesk, which does nothing.
 */
#include "publisher/show_ad.h"

#include "engine/content/scene_manager.h"
#include "engine/core/invoke.h"
#include "engine/core/prefs.h"
#include "engine/core/type_registry.h"
#include "publisher/adss.h"

FK_COMPONENT(ShowAD)
FK_METHOD(ShowAD, ShowYS)
FK_METHOD(ShowAD, ShowCustomAd)
FK_METHOD(ShowAD, Show_JL)
FK_METHOD(ShowAD, 首页)
FK_METHOD(ShowAD, CleanPackageData)
FK_METHOD(ShowAD, ShowTestJL)
FK_METHOD(ShowAD, StartGame)
FK_METHOD(ShowAD, AddToDesk)

void ShowAD::OnEnable() {
  // Off by default, so a screen has to set the flag to get this.
  if (isEnableShow) ADSS::Ins()->ShowCustomAd();
}

void ShowAD::ShowYS() {
  ADSS::Ins()->ShowCustomAd();
}
void ShowAD::ShowCustomAd() {
  ADSS::Ins()->ShowCustomAd();
}

void ShowAD::Show_JL() {
  ADSS::Ins()->ShowRewardVideoAd(this, [] {
    // The balance is read when the reward arrives, not at the press, so changes made during the
    // video are kept: 200 becomes 700.
    engine::Prefs::SetInt("Total_Cash", engine::Prefs::GetInt("Total_Cash") + kVideoCash);
  });
}

void ShowAD::首页() {
  engine::SceneManager::LoadScene("Home");
}
void ShowAD::CleanPackageData() {
  ADSS::Ins()->CleanPackageData();
}
void ShowAD::ShowTestJL() {
  ADSS::Ins()->ShowTestJL();
}
void ShowAD::StartGame() {
  ADSS::Ins()->StartGame();
}
