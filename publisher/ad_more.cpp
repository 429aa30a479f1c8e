#include "publisher/ad_more.h"

#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/i18n/tr.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "publisher/my_helper.h"
#include "publisher/publisher_clock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

FK_COMPONENT(AdMore)
FK_METHOD(AdMore, addTiLi)
FK_METHOD(AdMore, ShowWheelClaim)
FK_METHOD(AdMore, Spin)

namespace {

constexpr const char* kCoin = "Coin";
constexpr const char* kTiLi = "TiLi";
constexpr const char* kTiLiFirst = "TiLiFirst";
constexpr const char* kBeforeTime = "beforeTime";
constexpr const char* kDay = "DAY";
constexpr const char* kWeek = "WEEK";

int Today() {
  return PublisherClock::LocalNow().day;
}

void SetText(engine::Text* text, int value) {
  if (text) text->SetText(engine::FormatNumber(value));
}

// The whole text must be a number: "12x" logs a warning and counts as 0, which addTiLi then sees
// as a very long wait.
int64_t ReadBeforeTime() {
  const std::string text = engine::Prefs::GetString(kBeforeTime, "0");
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    engine::LogWarning("The stamina refill time \"" + text + "\" is not a number; counting from 0");
    return 0;
  }
  return value;
}

// Adds in 64 bits and clamps, so a balance near INT32_MAX stops there instead of overflowing. A
// negative amount spends, and the caller must check that the balance covers it.
void AddInt(const char* key, int amount) {
  const int64_t sum = int64_t{engine::Prefs::GetInt(key)} + amount;
  engine::Prefs::SetInt(key, static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
}

} // namespace

// ---- start-up ----

void AdMore::Start() {
  // The one already alive stays; this newcomer goes before doing anything.
  for (AdMore* other : engine::GameObject::FindObjectsOfType<AdMore>(true)) {
    if (other != this && other->HasStarted()) {
      engine::GameObject::Destroy(&gameObject());
      return;
    }
  }
  engine::SceneManager::DontDestroyOnLoad(&gameObject());

  签到 = MyHelper::FindPathObject(Root(), {"签到"});
  抽奖 = MyHelper::FindPathObject(Root(), {"抽奖"});
  SignInSetUp();
  WheelSetUp();
  StaminaSetUp();

  // The first repeat comes a whole period from now, so addTiLi also runs at once to credit the
  // time away. StaminaSetUp must come earlier: on a first run it writes the starting stamina and
  // would overwrite the refill.
  InvokeRepeating("addTiLi", kTiLiRefillSeconds, kTiLiRefillSeconds);
  addTiLi();
  coinTxtUpdate(engine::Prefs::GetInt(kCoin));

  auto add_coins = [this] {
    AddInt(kCoin, kVideoCoins);
    coinTxtUpdate(engine::Prefs::GetInt(kCoin));
  };
  OnClick({"主页", "金币", "金币激励"}, add_coins);
  OnClick({"金币不足", "金币激励"}, add_coins);

  engine::SceneManager::SceneLoaded().AddListener(
      this, [this](const std::string& scene, int) { OnSceneLoaded(scene); });
  // The current scene may have loaded before the listener was added, so it is handled by hand.
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  if (!scene.empty()) OnSceneLoaded(scene);
}

void AdMore::Update() {
  if (!a) return;
  // The step may end the spin, which clears `a` while it runs.
  std::function<void()> step = a;
  step();
}

engine::Transform* AdMore::Root() {
  return &transform();
}

void AdMore::OnSceneLoaded(const std::string& scene) {
  const bool home = scene == home_scene;
  isShow(home);
  if (!home) {
    // The pop-ups sit beside the widgets; they never stay over the farm.
    MyHelper::SetActive(体力.Get(), false);
    MyHelper::SetActive(MyHelper::FindPathObject(Root(), {"金币不足"}), false);
  }
}

void AdMore::isShow(bool show) {
  // Only the first child is switched; this object itself is left alone, so the refill timer and
  // Update do not stop with the widgets.
  if (transform().ChildCount() > 0) transform().GetChild(0)->gameObject().SetActive(show);
}

void AdMore::OnClick(std::initializer_list<std::string_view> path, std::function<void()> action) {
  engine::GameObject* object = MyHelper::FindPathObject(Root(), path);
  if (!object) {
    std::string name;
    for (std::string_view part : path) {
      if (!name.empty()) name += '/';
      name += part;
    }
    engine::LogWarning("The home screen has no button " + name);
    return;
  }
  OnClick(object, std::move(action));
}

void AdMore::OnClick(engine::GameObject* object, std::function<void()> action) {
  auto* button = object->GetComponent<engine::Button>();
  if (!button) button = object->AddComponent<engine::Button>();
  button->onClick.AddListener(this, std::move(action));
}

// ---- coins and stamina ----

void AdMore::coinTxtUpdate(int coin) {
  // A coin value of 0 means "read the stored balance"; the balance itself is not changed.
  SetText(金币Txt.Get(), coin == 0 ? engine::Prefs::GetInt(kCoin) : coin);
}

void AdMore::ShowTiLi() {
  SetText(体力Txt.Get(), engine::Prefs::GetInt(kTiLi));
}

void AdMore::AddTiLiAndShow(int amount) {
  AddInt(kTiLi, amount);
  ShowTiLi();
}

// Spends as well as asks: with 1 stamina it returns true and leaves 0, and the next call opens the
// panel and returns false.
bool AdMore::judgeHaveTiLi() {
  if (engine::Prefs::GetInt(kTiLi) <= 0) {
    MyHelper::SetActive(体力.Get(), true);
    return false;
  }
  AddTiLiAndShow(-1);
  return true;
}

void AdMore::addTiLi() {
  const int64_t now = PublisherClock::LocalMillis();
  // Only whole periods count: 2.9 periods give 2 refills, and the rest is dropped when `now` is
  // stored.
  const int64_t refills = (now - ReadBeforeTime()) / kTiLiRefillMillis;
  const int tili = engine::Prefs::GetInt(kTiLi);
  if (refills > 0 && tili < kMaxTiLi) {
    engine::Prefs::SetInt(kTiLi, static_cast<int>(std::min<int64_t>(tili + refills, kMaxTiLi)));
    engine::Prefs::SetString(kBeforeTime, std::to_string(now));
  }
  ShowTiLi();
}

void AdMore::StaminaSetUp() {
  OnClick({"主页", "体力", "体力激励"}, [this] { AddTiLiAndShow(kVideoTiLi); });
  if (engine::Prefs::GetInt(kTiLiFirst) == 0) {
    engine::Prefs::SetInt(kTiLiFirst, 1);
    engine::Prefs::SetInt(kTiLi, defaultTiLi);
  }
  体力 = MyHelper::FindPathObject(Root(), {"体力"});
  engine::GameObject* panel = 体力.Get();
  if (!panel) {
    engine::LogWarning("The home screen has no stamina panel 体力");
    return;
  }
  // The button is found by position, three first children down, so reordering the panel's children
  // changes which object reacts. If a level has no child, no handler is added.
  engine::Transform* back = &panel->transform();
  for (int level = 0; level < 3 && back; ++level)
    back = back->ChildCount() > 0 ? back->GetChild(0) : nullptr;
  if (back) {
    OnClick(&back->gameObject(), [this] {
      // This AdMore outlives the reload, so its pop-up is closed by hand.
      MyHelper::SetActive(体力.Get(), false);
      engine::SceneManager::LoadScene(home_scene);
    });
  }
  OnClick({"体力", "视频体力"}, [this] { AddTiLiAndShow(kVideoTiLi); });
  OnClick({"体力", "金币体力"}, [this] {
    // A balance equal to the price is enough and leaves 0 coins.
    if (engine::Prefs::GetInt(kCoin) - kTiLiPriceCoins < 0) {
      MyHelper::SetActive(MyHelper::FindPathObject(Root(), {"金币不足"}), true);
      return;
    }
    AddInt(kCoin, -kTiLiPriceCoins);
    AddTiLiAndShow(1);
    coinTxtUpdate(engine::Prefs::GetInt(kCoin));
    MyHelper::SetActive(MyHelper::FindPathObject(&体力->transform(), {"获得体力"}), true);
  });
}

// ---- sign-in ----

void AdMore::SignInSetUp() {
  MyHelper::SetActive(签到.Get(), onceGame);
  onceGame = false;
  主签到 = MyHelper::FindPathObject(Root(), {"签到", "主签到"});
  OnClick({"签到", "领取", "双倍领取"},
          [this] { OnClickSingInBtn(offered_highlight_.Get(), true); });
  OnClick({"签到", "领取", "单倍领取"},
          [this] { OnClickSingInBtn(offered_highlight_.Get(), false); });
  // JudgeSign finds its slots through 主签到 and may set WEEK back to 0, so the claimed marks are
  // drawn after it.
  JudgeSign();
  RefreshClaimedMarks();
}

engine::GameObject* AdMore::Slot(int index) {
  engine::GameObject* row = 主签到.Get();
  if (!row || index < 0 || static_cast<size_t>(index) >= row->transform().ChildCount())
    return nullptr;
  return &row->transform().GetChild(static_cast<size_t>(index))->gameObject();
}

void AdMore::SetSlotHighlight(int slot, bool on) {
  if (engine::GameObject* s = Slot(slot))
    MyHelper::SetActive(MyHelper::FindPathObject(&s->transform(), {"guang"}), on);
}

void AdMore::RefreshClaimedMarks() {
  const int week = engine::Prefs::GetInt(kWeek);
  for (int i = 0; i < kSignInDays; ++i)
    if (engine::GameObject* s = Slot(i))
      MyHelper::SetActive(MyHelper::FindPathObject(&s->transform(), {"ylq"}), i < week);
}

void AdMore::JudgeSign() {
  offered_highlight_.Reset();
  if (engine::Prefs::GetInt(kDay) == Today()) {
    for (int i = 0; i < kSignInDays; ++i) SetSlotHighlight(i, false);
    RefreshClaimedMarks();
    return;
  }
  // WEEK counts the claims made and so is also the zero-based slot on offer: after 2 claims, slot
  // 2 lights up. A full row starts again at 0 only when a new sign-in is open, so the last claim
  // stays marked on its own day.
  int w = engine::Prefs::GetInt(kWeek);
  if (w > kSignInDays - 1 || w < 0) {
    engine::Prefs::SetInt(kWeek, 0);
    w = 0;
  }
  for (int i = 0; i < kSignInDays; ++i) SetSlotHighlight(i, i == w);
  engine::GameObject* slot = Slot(w);
  if (!slot) {
    engine::LogWarning("The sign-in row has no slot " + std::to_string(w));
    return;
  }
  offered_highlight_ = MyHelper::FindPathObject(&slot->transform(), {"guang"});
  OnClick(slot, [this] {
    // Only while today's sign-in is still open.
    if (engine::Prefs::GetInt(kDay) == Today()) return;
    MyHelper::SetActive(MyHelper::FindPathObject(Root(), {"签到", "领取"}), true);
  });
}

void AdMore::OnClickSingInBtn(engine::GameObject* highlight, bool isDouble) {
  engine::GameObject* claim = MyHelper::FindPathObject(Root(), {"签到", "领取"});
  if (engine::Prefs::GetInt(kDay) == Today()) {
    MyHelper::SetActive(claim, false);
    return;
  }
  MyHelper::SetActive(highlight, false);
  engine::Prefs::SetInt(kDay, Today());
  AddInt(kWeek, 1);
  RefreshClaimedMarks();
  // k counts claims from 1, hence the reward at k - 1: going from WEEK 2 to 3 pays entry 2,
  // doubled for isDouble. A day without an entry pays nothing but still counts as claimed.
  const int k = engine::Prefs::GetInt(kWeek);
  MyHelper::SetActive(MyHelper::FindPathObject(Root(), {"签到", "签到成功"}), true);
  if (k >= 1 && static_cast<size_t>(k) <= 签到金币.size())
    AddInt(kCoin, 签到金币[static_cast<size_t>(k - 1)] * (isDouble ? 2 : 1));
  else
    engine::LogWarning("No sign-in reward for day " + std::to_string(k));
  offered_highlight_.Reset();
  MyHelper::SetActive(claim, false);
  coinTxtUpdate(engine::Prefs::GetInt(kCoin));
}

// ---- prize wheel ----

int AdMore::SectorForRoll(int p) {
  // Each bound is the lowest roll of its sector, so the order of the tests matters: 60 fails 96
  // down to 66 and passes 56, giving sector 2. Rolls 11 to 55 give sector 7, and those below 4
  // fall through to sector 3.
  if (p >= 96) return 1;
  if (p >= 86) return 0;
  if (p >= 76) return 6;
  if (p >= 66) return 5;
  if (p >= 56) return 2;
  if (p >= 11) return 7;
  if (p >= 4) return 4;
  return 3;
}

void AdMore::WheelSetUp() {
  // Brings a curve of up to two keys to value 0 at time 1, so the wheel slows to a stop. An empty
  // curve gets (0, 1), then (1, 0). A lone key at time 1 or later moves to 0 first, to stay ahead
  // of the end key.
  if (curve.Length() == 0) curve.AddKey(0.0f, 1.0f);
  if (curve.Length() == 1) {
    if (curve.Keys()[0].time >= 1.0f) curve.MoveKey(0, engine::CurveKey{0.0f, 1.0f, 0.0f, 0.0f});
    curve.AddKey(1.0f, 0.0f);
  } else {
    engine::CurveKey last = curve.Keys()[1];
    last.time = 1.0f;
    last.value = 0.0f;
    curve.MoveKey(1, last);
  }
  主抽奖 = MyHelper::FindPathObject(Root(), {"抽奖", "主抽奖"});
  isMoving = false;
  r = -1;
  wheel_claimable_ = false;
  if (!主抽奖.Get()) {
    engine::LogWarning("The home screen has no prize wheel 抽奖/主抽奖");
    return;
  }
  OnClick({"主抽奖", "关闭"}, [this] { isMoving = false; });
  OnClick({"主抽奖", "领取"}, [this] { Spin(); });
  OnClick({"抽奖", "领取", "双倍领取"}, [this] { ClaimWheel(true); });
  OnClick({"抽奖", "领取", "单倍领取"}, [this] { ClaimWheel(false); });
}

void AdMore::Spin() {
  if (isMoving) return;
  isMoving = true;
  // A claim still pending from the last spin belongs to that spin.
  wheel_claimable_ = false;
  CancelInvoke("ShowWheelClaim");
  const int p = engine::Random::Range(0, 101);
  r = SectorForRoll(p);
  roT = MyHelper::FindPathObject(主抽奖.Get() ? &主抽奖->transform() : nullptr, {"wheelVideo"});
  curTime = 0.0f;
  targetR = static_cast<int>(kSectorDegrees) * r;
  if (auto* label = MyHelper::FindChild<engine::Text>(主抽奖.Get() ? &主抽奖->transform() : nullptr,
                                                      "Text金币")) {
    const int prize =
        static_cast<size_t>(r) < 抽奖金币.size() ? 抽奖金币[static_cast<size_t>(r)] : 0;
    label->SetSourceText("{0}金币", {engine::FormatNumber(prize)});
  }
  PlanSpin();
  a = [this] { SpinStep(); };
}

void AdMore::PlanSpin() {
  // The wheel turns forward from where it stands to the chosen sector plus
  // whole turns, so a spin always ends on its sector after kSpinSeconds.
  spin_from_ = wheel_angle_;
  // Adding 360 keeps the sector. From 90 towards 45, the end is 45 plus kSpinTurns + 1 turns,
  // since one turn fewer would fall 45 degrees short.
  float to = static_cast<float>(targetR);
  while (to < spin_from_ + 360.0f * kSpinTurns) to += 360.0f;
  spin_to_ = to;

  // Progress is the curve's speed profile (curve(u) * u, never backwards)
  // integrated and scaled to end at 1.
  spin_progress_[0] = 0.0f;
  // Each slice adds the mean of its two end speeds times its width. Negative curve values count as
  // 0, so the table never falls. For a straight curve from 1 to 0 the speed is u * (1 - u): the
  // wheel starts and ends at rest and is half way at u = 0.5.
  float total = 0.0f;
  float previous = 0.0f;
  for (int i = 1; i <= kProgressSteps; ++i) {
    const float u = static_cast<float>(i) / kProgressSteps;
    const float speed = std::max(0.0f, curve.Evaluate(u)) * u;
    total += 0.5f * (previous + speed) / kProgressSteps;
    previous = speed;
    spin_progress_[static_cast<size_t>(i)] = total;
  }
  // Dividing by the total makes the last entry 1. The fallback avoids dividing by nearly zero and
  // also runs from 0 to 1, with 0.875 at u = 0.5.
  for (int i = 0; i <= kProgressSteps; ++i) {
    const float u = static_cast<float>(i) / kProgressSteps;
    float& f = spin_progress_[static_cast<size_t>(i)];
    // A curve with no speed at all falls back to an ease-out.
    f = total > 1e-6f ? f / total : 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u);
  }
}

float AdMore::SpinProgress(float u) const {
  u = std::clamp(u, 0.0f, 1.0f);
  const float x = u * kProgressSteps;
  // At u = 1, holding i at kProgressSteps - 1 keeps i + 1 inside the table; t is then 1 and the
  // last entry is returned.
  const int i = std::min(static_cast<int>(x), kProgressSteps - 1);
  const float t = x - static_cast<float>(i);
  return spin_progress_[static_cast<size_t>(i)] * (1.0f - t) +
         spin_progress_[static_cast<size_t>(i + 1)] * t;
}

void AdMore::SpinStep() {
  curTime += engine::Time::DeltaTime();
  if (curTime < kSpinSeconds) {
    SetWheelAngle(spin_from_ + (spin_to_ - spin_from_) * SpinProgress(curTime / kSpinSeconds));
    return;
  }
  // targetR and spin_to_ differ by whole turns, so the wheel does not jump here, and rounding
  // cannot leave it beside its sector.
  SetWheelAngle(static_cast<float>(targetR));
  isMoving = false;
  a = nullptr;
  Invoke("ShowWheelClaim", kClaimDelaySeconds);
}

void AdMore::SetWheelAngle(float degrees) {
  // Keeps the angle within one turn for the next PlanSpin: 765 becomes 45, and -30 becomes 330,
  // because fmod keeps the sign. It is recorded even without a wheel object.
  wheel_angle_ = std::fmod(degrees, 360.0f);
  if (wheel_angle_ < 0.0f) wheel_angle_ += 360.0f;
  if (engine::GameObject* wheel = roT.Get())
    wheel->transform().SetLocalRotation(
        glm::angleAxis(glm::radians(wheel_angle_), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void AdMore::ShowWheelClaim() {
  wheel_claimable_ = true;
  engine::GameObject* claim = MyHelper::FindPathObject(Root(), {"抽奖", "领取"});
  // The claim dialog may repeat the prize, so the wheel can keep it hidden
  // while it turns.
  auto* shown =
      MyHelper::FindChild<engine::Text>(claim ? &claim->transform() : nullptr, "Text奖品");
  auto* prize =
      MyHelper::FindChild<engine::Text>(主抽奖.Get() ? &主抽奖->transform() : nullptr, "Text金币");
  if (shown && prize) shown->ShowSameAs(*prize);
  MyHelper::SetActive(claim, true);
}

void AdMore::ClaimWheel(bool isDouble) {
  // `r` is -1 until the first spin; as a size_t that is huge, so the size test rejects it along
  // with sectors that have no prize.
  if (!CanClaimWheel() || static_cast<size_t>(r) >= 抽奖金币.size()) return;
  wheel_claimable_ = false;
  AddInt(kCoin, 抽奖金币[static_cast<size_t>(r)] * (isDouble ? 2 : 1));
  coinTxtUpdate(engine::Prefs::GetInt(kCoin));
  MyHelper::SetActive(MyHelper::FindPathObject(Root(), {"抽奖", "领取"}), false);
}
