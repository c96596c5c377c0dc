/*
 * Runs the tiger screen from the static tigerIndex and the ownership flags in the preferences.
 * Enabling it returns to tiger 0, grants that one and hooks the reward event; disabling unhooks
 * it. The arrows and toggle move the index, swap the visible model and refresh lock looks and
 * rating bars through CheckLocks. Buying tests the balance, writes coins and ownership and
 * refreshes again, while Next lets only an owned tiger go on to the loading sequence. Update
 * glides the camera and shows the balance.
 */
#include "menus/TigersSelection.h"

#include <cmath>
#include <string>
#include <utility>

#include "ads/AdsPluginScript.h"
#include "menus/LoadingSequences.h"
#include "menus/MenuCommon.h"
#include "levelplay/PrefsKeys.h"
#include "menus/TigerInfo.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace prowl {

Ref<TigersSelection> TigersSelection::instance;
int TigersSelection::tigerIndex = 0;

namespace {

constexpr const char* kTigerIdKey = "tigerID";
constexpr float kGlideRate = 5.0f;
constexpr float kCameraBackOff = 0.4f;
constexpr float kRatingSeconds = 0.5f;
constexpr float kEarningTweenSeconds = 0.4f;

// Normalised linear blend of two rotations, along the shorter way.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
  // A quaternion and its negative describe the same rotation, so a negative dot product flips b's
  // sign; without that the blend would turn the long way round.
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  const float s = dot < 0 ? -1.0f : 1.0f;
  Quaternion q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
               a.w + (s * b.w - a.w) * t};
  // A straight blend of two unit quaternions generally comes out shorter than 1, so it is scaled
  // back to unit length. A zero length cannot be divided by, and the target is returned instead.
  const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (len <= 0) return b;
  return {q.x / len, q.y / len, q.z / len, q.w / len};
}

std::string CoinsText(int coins) { return std::to_string(coins) + "$"; }

}  // namespace

void TigersSelection::Awake() {
  instance = this;
  mainCamera = Camera::main();
  // The static index may still hold the tiger of an earlier visit here; OnEnable sets it to 0 and
  // checks again.
  CheckLocks();
  Menu::SetActive(buyButton, false);
}

void TigersSelection::Start() { Time::SetTimeScale(1); }

void TigersSelection::OnEnable() {
  PrefsStore::SetInt(kTigerIdKey, 1);
  Deactivateall();
  tigerIndex = 0;
  SpecsChecker();
  ShowModel(0, true);
  // Tiger 0 is granted on each enable. The flag has to be written before CheckLocks reads it, or
  // the first button would show its locked look.
  PrefsStore::SetInt(PrefsKeys::Tiger(0), 1);
  CheckLocks();
  // Each reward pays once, and only while this screen is shown.
  if (AdsPluginScript* ads = Menu::Ads()) {
    rewardSource_ = ads;
    // The source and the listener's id are both kept for OnDisable. If the listener were not
    // removed, a second enable would add another, and one reward would pay 600 coins instead of
    // 300.
    rewardListener_ = ads->onRewardedAdComplete.AddListener([self = Ref<TigersSelection>(this)] {
      if (TigersSelection* screen = self) screen->AddReward();
    });
  }
}

// Removes the listener from the object it was added to, rather than asking Menu::Ads() again,
// which could give another answer by then. Clearing both members leaves a repeated call nothing to
// remove.
void TigersSelection::OnDisable() {
  if (AdsPluginScript* ads = rewardSource_) ads->onRewardedAdComplete.RemoveListener(rewardListener_);
  rewardSource_ = nullptr;
  rewardListener_ = 0;
}

void TigersSelection::Update() {
  // A camera enabled after this screen woke is picked up here.
  if (!mainCamera) mainCamera = Camera::main();
  Camera* cam = mainCamera;
  if (cam && tigerCameraPoint) {
    Transform& ct = cam->transform();
    const Transform& point = tigerCameraPoint->transform();
    // The clamp keeps a long frame from overshooting: 0.02 s covers a tenth of the remaining way,
    // and 0.2 s or more lands on the goal.
    const float t = Mathf::Clamp01(Time::deltaTime() * kGlideRate);
    // The back-off follows the camera's present forward direction, not the point's, so the goal
    // shifts while the rotation is still settling. The content offset is added unrotated, in world
    // axes.
    const Vector3 goal = point.position() - ct.forward() * kCameraBackOff + cameraOffset;
    ct.SetPosition(ct.position() + (goal - ct.position()) * t);
    ct.SetRotation(Nlerp(ct.rotation(), point.rotation(), t));
  }
  if (Text* label = Earning) label->SetText(CoinsText(PrefsStore::GetInt(PrefsKeys::kCoins)));
}

// An index out of range, an unset entry and a tiger without the component all give nullptr, so
// callers need only this one test.
TigerInfo* TigersSelection::Info(int i) const {
  if (i < 0 || i >= static_cast<int>(tigers.size())) return nullptr;
  GameObject* tiger = tigers[static_cast<size_t>(i)];
  return tiger ? tiger->GetComponent<TigerInfo>() : nullptr;
}

bool TigersSelection::Owned(int i) const { return PrefsStore::GetInt(PrefsKeys::Tiger(i)) != 0; }

void TigersSelection::ShowModel(int i, bool shown) {
  if (i >= 0 && i < static_cast<int>(tigers.size())) Menu::SetActive(tigers[static_cast<size_t>(i)], shown);
}

void TigersSelection::CheckLocks() {
  Log::Info(std::to_string(tigerIndex));
  Log::Info(std::to_string(PrefsStore::GetInt("tiger")));
  // btns and tigers are matched by position: button j shows the ownership of tiger j, so both
  // lists must keep the same order.
  for (size_t j = 0; j < btns.size(); ++j) {
    GameObject* button = btns[j];
    if (!button) continue;
    const bool owned = Owned(static_cast<int>(j));
    if (Transform* c = button->transform().GetChild(0)) c->gameObject().SetActive(owned);
    if (Transform* c = button->transform().GetChild(1)) c->gameObject().SetActive(!owned);
  }
  SpecsChecker();
}

void TigersSelection::SpecsChecker() {
  // When the tiger has no TigerInfo, the bars and any running tweens stay as they are.
  TigerInfo* info = Info(tigerIndex);
  if (!info) return;
  // A new set of ratings replaces any still running.
  for (Tween& t : ratingTweens_) t.Kill();
  ratingTweens_.clear();
  // The table points at the Ref members, so the loop can pass over a bar that is not set. Ratings
  // are handed on unscaled, which means each slider's range has to cover them.
  const std::pair<Ref<Slider>*, int> bars[] = {
      {&attackBar, info->attack}, {&speedBar, info->speed}, {&healthBar, info->health}, {&powerBar, info->power}};
  for (auto& [bar, rating] : bars)
    if (Slider* slider = *bar) ratingTweens_.push_back(Tweens::Value(*slider, static_cast<float>(rating), kRatingSeconds, true));
}

// Leaves tigerIndex alone and puts no model in place of the hidden ones; callers that stay on the
// screen follow it with ShowModel.
void TigersSelection::Deactivateall() {
  for (size_t i = 0; i < tigers.size(); ++i) {
    Menu::SetActive(tigers[i], false);
    SpecsChecker();
  }
}

// The index stops at 0 instead of wrapping: from 1 a press shows tiger 0 and hides the left arrow,
// and a further call stays there.
void TigersSelection::LeftButtonFun() {
  Deactivateall();
  if (tigerIndex > 0) --tigerIndex;
  ShowModel(tigerIndex, true);
  CheckLocks();
  if (TigerInfo* info = Info(tigerIndex); info && Cash) Cash->SetText(" BUY IN " + std::to_string(info->price) + " $ ");
  Menu::SetActive(rightArrow, true);
  Menu::SetActive(leftArrow, tigerIndex != 0);
}

void TigersSelection::RightButtonFun() {
  Deactivateall();
  // The size is cast before the subtraction, so an empty list gives -1 rather than a huge unsigned
  // number, and the index does not move. With four tigers last is 3, and a press from 2 shows
  // tiger 3 and hides the right arrow.
  const int last = static_cast<int>(tigers.size()) - 1;
  if (tigerIndex < last) ++tigerIndex;
  ShowModel(tigerIndex, true);
  CheckLocks();
  if (TigerInfo* info = Info(tigerIndex); info && Cash)
    Cash->SetText(" BUY IN " + std::to_string(info->price) + " COINS ");
  Menu::SetActive(rightArrow, tigerIndex < last);
  Menu::SetActive(leftArrow, true);
}

// Jumps straight to tiger j, where the arrows move by one. The test ahead of any change also
// covers the later use of Info(j)->price without a check.
void TigersSelection::toggle(int j) {
  // A button whose argument names no tiger changes nothing.
  if (!Info(j)) {
    Log::Warning("TigersSelection: no tiger " + std::to_string(j) + " (there are " + std::to_string(tigers.size()) +
                 ")");
    return;
  }
  // The index must change before CheckLocks runs, because the rating bars follow tigerIndex and
  // not an argument.
  tigerIndex = j;
  PrefsStore::SetInt(kTigerIdKey, j);
  for (const Ref<GameObject>& tiger : tigers) Menu::SetActive(tiger, false);
  CheckLocks();
  if (Text* label = Cash) label->SetText(" BUY IN " + std::to_string(Info(j)->price) + " $ ");
  ShowModel(j, true);
  Menu::SetActive(buyButton, false);
  if (PrefsStore::GetInt(PrefsKeys::Tiger(j)) == 0) Menu::SetActive(buyButton, true);
}

// Tests for a valid tiger, then ownership, then the balance; no coins or flags are written until
// all three have passed.
void TigersSelection::BuyButton() {
  TigerInfo* info = Info(tigerIndex);
  if (!info) return;
  // Buying what is already owned is no failure: nothing to pay, nothing to refuse.
  if (Owned(tigerIndex)) {
    Menu::SetActive(buyButton, false);
    return;
  }
  const int coins = PrefsStore::GetInt(PrefsKeys::kCoins);
  // A balance equal to the price is enough and leaves 0 coins.
  if (coins < info->price) {
    Menu::SetActive(insufficientCashPanel, true);
    return;
  }
  // The price is widened to 64 bits before it is negated, so no int value can overflow there. With
  // 500 coins and a price of 300, 200 are left.
  const int left = Menu::ClampedSum(coins, -int64_t{info->price});
  PrefsStore::SetInt(PrefsKeys::kCoins, left);
  PrefsStore::SetInt(PrefsKeys::Tiger(tigerIndex), 1);
  if (Text* label = Earning) {
    label->SetText(CoinsText(left));
    Tweens::TextTo(*label, " " + std::to_string(left) + " $ ", kEarningTweenSeconds, true, ScrambleMode::Numerals);
  }
  Menu::SetActive(buyButton, false);
  // Runs after the ownership flag is stored, so the bought tiger's button changes to its owned
  // look.
  CheckLocks();
}

// The unlock panel closes whatever came of the purchase; with too few coins the insufficient-cash
// panel opened by BuyButton stays up.
void TigersSelection::Yes() {
  BuyButton();
  Menu::SetActive(unlockPanel, false);
  CheckLocks();
}

void TigersSelection::NO() {
  Menu::SetActive(unlockPanel, false);
  CheckLocks();
}

void TigersSelection::OK() { Menu::SetActive(insufficientCashPanel, false); }

// This only asks for the ad. The coins come later, when the listener added in OnEnable calls
// AddReward; without a façade nothing happens.
void TigersSelection::ShowVideo() {
  if (AdsPluginScript* ads = Menu::Ads()) ads->ShowRewardedAd();
}

void TigersSelection::AddReward() {
  PrefsStore::SetInt(PrefsKeys::kCoins, Menu::ClampedSum(PrefsStore::GetInt(PrefsKeys::kCoins), kRewardCoins));
}

void TigersSelection::Next() {
  // Asks for exactly 1, the only value this class writes, where Owned accepts any non-zero one.
  if (PrefsStore::GetInt(PrefsKeys::Tiger(tigerIndex)) != 1) {
    Menu::SetActive(unlockPanel, true);
    return;
  }
  // The id is written here counting from 1, so index 2 is stored as 3.
  PrefsStore::SetInt(kTigerIdKey, tigerIndex + 1);
  Deactivateall();
  WaitForLoading();
}

void TigersSelection::DoLoadingAnimation(GameObject*) { WaitForLoading(); }

void TigersSelection::WaitForLoading() {
  Loading::TimedBar bar{loadingBar, loadingPercentageText, timeToLoad, true, Loading::TimedEnd::NextScene, loadingPanel};
  StartSequence(Loading::Timed(bar, &gameObject()));
}

void TigersSelection::Back() {
  if (AdsPluginScript* ads = Menu::Ads()) ads->ShowInterstitial();
  Menu::LoadSceneByOffset(-1);
}

void TigersSelection::Register(Registry& registry) {
  registry.Component<TigersSelection>("TigersSelection")
      .Field("tigerCameraPoint", &TigersSelection::tigerCameraPoint)
      .Field("loadingPanel", &TigersSelection::loadingPanel)
      .Field("insufficientCashPanel", &TigersSelection::insufficientCashPanel)
      .Field("unlockPanel", &TigersSelection::unlockPanel)
      .Field("buyButton", &TigersSelection::buyButton)
      .Field("leftArrow", &TigersSelection::leftArrow)
      .Field("rightArrow", &TigersSelection::rightArrow)
      .Field("tigers", &TigersSelection::tigers)
      .Field("loadingBar", &TigersSelection::loadingBar)
      .Field("attackBar", &TigersSelection::attackBar)
      .Field("speedBar", &TigersSelection::speedBar)
      .Field("healthBar", &TigersSelection::healthBar)
      .Field("powerBar", &TigersSelection::powerBar)
      .Field("timeToLoad", &TigersSelection::timeToLoad)
      .Field("loadingPercentageText", &TigersSelection::loadingPercentageText)
      .Field("Earning", &TigersSelection::Earning)
      .Field("Cash", &TigersSelection::Cash)
      .Field("cameraOffset", &TigersSelection::cameraOffset)
      .Field("btns", &TigersSelection::btns)
      .Op("CheckLocks", &TigersSelection::CheckLocks)
      .Op("SpecsChecker", &TigersSelection::SpecsChecker)
      .Op("Deactivateall", &TigersSelection::Deactivateall)
      .Op("LeftButtonFun", &TigersSelection::LeftButtonFun)
      .Op("RightButtonFun", &TigersSelection::RightButtonFun)
      .Op("toggle", &TigersSelection::toggle)
      .Op("BuyButton", &TigersSelection::BuyButton)
      .Op("Yes", &TigersSelection::Yes)
      .Op("NO", &TigersSelection::NO)
      .Op("OK", &TigersSelection::OK)
      .Op("ShowVideo", &TigersSelection::ShowVideo)
      .Op("AddReward", &TigersSelection::AddReward)
      .Op("Next", &TigersSelection::Next)
      .Op("DoLoadingAnimation", &TigersSelection::DoLoadingAnimation)
      .Op("Back", &TigersSelection::Back);
  // Both statics outlive any one component, so the reset hook puts them back to their starting
  // values; otherwise a new run would begin with the last run's index.
  registry.AddStaticReset([] {
    instance.Reset();
    tigerIndex = 0;
  });
}

}  // namespace prowl
