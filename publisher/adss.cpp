#include "publisher/adss.h"

#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/host/host_bridge.h"
#include "publisher/my_helper.h"

FK_COMPONENT(ADSS)
FK_METHOD_STRING(ADSS, RVCallBack)
FK_METHOD_STRING(ADSS, DebugName)
FK_METHOD(ADSS, ShowCustomAd)
FK_METHOD(ADSS, ShowAD_JL)
FK_METHOD(ADSS, ShowAD_Panel)
FK_METHOD(ADSS, ShowTestJL)
FK_METHOD(ADSS, StartGame)
FK_METHOD(ADSS, GameExit)
FK_METHOD(ADSS, CleanPackageData)

ADSS* ADSS::Ins() {
  return MyHelper::Create<ADSS>();
}

void ADSS::ShowRewardVideoAd(const engine::Component* requester, Callback reward) {
  engine::HostBridge::ShowRewardVideo(requester, std::move(reward));
}

void ADSS::ShowAD_JL() {
  ShowRewardVideoAd(nullptr, nullptr);
}

void ADSS::RVCallBack(const std::string& /*argument*/) {
  engine::HostBridge::RewardVideoWatched();
}

bool ADSS::HasPendingReward() const {
  return engine::HostBridge::HasPendingReward();
}

void ADSS::ShowCustomAd() {
  engine::LogError("原生");
  engine::HostBridge::Call("ShowAD_YS");
}

void ADSS::ShowAD_Panel() {
  engine::HostBridge::Call("ShowAD_Panel");
}
void ADSS::ShowTestJL() {
  // A test video carries no reward, so it must not pay an outstanding one.
  engine::HostBridge::ShowTestVideo();
}
void ADSS::StartGame() {
  engine::HostBridge::Call("StartGame");
}
void ADSS::GameExit() {
  engine::HostBridge::Call("GameExit");
}
void ADSS::CleanPackageData() {
  engine::HostBridge::Call("CleanPackageData");
}
void ADSS::DebugName(const std::string& /*name*/) {}
void ADSS::EditorCallBack(Callback /*callback*/) {}
