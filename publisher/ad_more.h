#pragma once
// The home screen's small economy, apart from the farm's own money: a coin
// balance, a stamina meter that refills with real time, a seven-day sign-in
// calendar paying coins, and a prize wheel paying coins. Its state lives in
// the preferences ("Coin", "TiLi", "TiLiFirst", "beforeTime", "DAY",
// "WEEK"); its widgets are found by name in its own hierarchy, so the names
// used here are the contract with the screen content.
//
// One AdMore lives for the whole process: the first one to start survives
// scene loads, and a later one (the home scene loaded again) removes itself
// before doing anything. Its widgets show only on the home screen.

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine

class AdMore : public engine::Component {
public:
  // Coins of the sign-in days and of the wheel's sectors.
  std::vector<int> 签到金币{5, 10, 15, 20, 25, 30, 35};
  std::vector<int> 抽奖金币{35, 40, 20, 5, 10, 25, 30, 15};
  // The sign-in panel and the wheel panel (children "签到" and "抽奖").
  engine::Handle<engine::GameObject> 签到;
  engine::Handle<engine::GameObject> 抽奖;
  // The per-frame step of a running wheel spin, or nothing.
  std::function<void()> a;
  // Stamina given on the very first run.
  int defaultTiLi = 10;
  engine::Handle<engine::Text> 体力Txt;
  engine::Handle<engine::Text> 金币Txt;
  // The row of seven day slots and the wheel body.
  engine::Handle<engine::GameObject> 主签到;
  engine::Handle<engine::GameObject> 主抽奖;
  // The wheel's speed over the spin (time 0..1); its second key is forced
  // to (1, 0) so the wheel stands still at the end.
  engine::Curve curve;
  // The stamina panel (child "体力"), opened when stamina runs out.
  engine::Handle<engine::GameObject> 体力;
  // The scene on which the widgets show.
  std::string home_scene = "Home";

  FK_REFLECT(AdMore)
  FK_FIELD(签到金币)
  FK_FIELD(抽奖金币)
  FK_FIELD(签到, engine::FieldOptions::kNotLoaded)
  FK_FIELD(抽奖, engine::FieldOptions::kNotLoaded)
  FK_FIELD(defaultTiLi)
  FK_FIELD(体力Txt)
  FK_FIELD(金币Txt)
  FK_FIELD(主签到, engine::FieldOptions::kNotLoaded)
  FK_FIELD(主抽奖, engine::FieldOptions::kNotLoaded)
  FK_FIELD(curve)
  FK_FIELD(体力, engine::FieldOptions::kNotLoaded)
  FK_FIELD(home_scene)
  FK_REFLECT_END

  // The sign-in panel opens by itself on the first home screen of a process.
  static inline bool onceGame = true;

  // ---- numbers ----
  static constexpr int kMaxTiLi = 10;
  static constexpr int64_t kTiLiRefillMillis = 120000;
  static constexpr float kTiLiRefillSeconds = 120.0f;
  static constexpr int kVideoTiLi = 5;
  static constexpr int kVideoCoins = 10;
  static constexpr int kTiLiPriceCoins = 10;
  static constexpr int kSignInDays = 7;
  static constexpr int kWheelSectors = 8;
  static constexpr float kSectorDegrees = 45.0f;
  // A spin takes this long and then stands on its sector.
  static constexpr float kSpinSeconds = 8.0f;
  // Whole turns a spin makes at least before its sector.
  static constexpr int kSpinTurns = 6;
  static constexpr float kClaimDelaySeconds = 2.0f;

  void Start() override;
  void Update() override;

  // ---- coins and stamina ----
  // Shows `coin` in 金币Txt, or the stored "Coin" when coin is 0.
  void coinTxtUpdate(int coin);
  // Spends one stamina and answers true; with none left opens the stamina
  // panel and answers false.
  bool judgeHaveTiLi();
  // Adds the stamina that real time has refilled since the last refill.
  void addTiLi();
  // Shows or hides the widgets (the first child).
  void isShow(bool show);

  // ---- sign-in ----
  // Offers today's sign-in slot unless today was signed already.
  void JudgeSign();
  // Claims the offered sign-in (doubled or single); nothing when today is
  // signed already.
  void OnClickSingInBtn(engine::GameObject* highlight, bool isDouble);

  // ---- prize wheel ----
  // Starts a spin (ignored while one runs).
  void Spin();
  // Pays the sector the last spin stopped on, once.
  void ClaimWheel(bool isDouble);
  // The sector a roll of 0..100 picks.
  static int SectorForRoll(int p);

  // Spin state.
  bool isMoving = false;
  int r = -1; // the chosen sector, -1 before the first spin
  float curTime = 0.0f;
  engine::Handle<engine::GameObject> roT; // the wheel picture "wheelVideo"
  int targetR = 0;                        // degrees
  // The wheel's turn about its forward axis, 0..360 degrees.
  float WheelAngle() const { return wheel_angle_; }
  bool CanClaimWheel() const { return wheel_claimable_ && r >= 0; }

  // Opens the wheel's claim dialog (after a spin comes to rest).
  void ShowWheelClaim();

private:
  engine::Transform* Root();
  void SignInSetUp();
  void WheelSetUp();
  void StaminaSetUp();
  void RefreshClaimedMarks();
  void SetSlotHighlight(int slot, bool on);
  engine::GameObject* Slot(int index);
  void OnSceneLoaded(const std::string& scene);
  void AddTiLiAndShow(int amount);
  void ShowTiLi();
  void SpinStep();
  void SetWheelAngle(float degrees);
  // Fraction of the spin's turn done at time u (0..1) of the spin, from
  // the speed curve.
  float SpinProgress(float u) const;
  void PlanSpin();
  // Calls `action` when the button at that path is clicked.
  void OnClick(std::initializer_list<std::string_view> path, std::function<void()> action);
  void OnClick(engine::GameObject* object, std::function<void()> action);

  float wheel_angle_ = 0.0f;
  float spin_from_ = 0.0f; // unwrapped degrees
  float spin_to_ = 0.0f;
  static constexpr int kProgressSteps = 64;
  std::array<float, kProgressSteps + 1> spin_progress_{};
  bool wheel_claimable_ = false;
  engine::Handle<engine::GameObject> offered_highlight_;
};
