/*
 * Lets the player browse animals by index, buy them and carry one forward. AnimalIndex is the
 * shared state: the arrows move it, and the material, price, lock buttons and rating bars are then
 * redrawn from it. Balance, ownership and the final choice live in PrefsStore, so a purchase must
 * be written there before CheckLocks runs to have any effect on the buttons. Leaving in either
 * direction shows the loading panel and starts a timed sequence that is given the next panel.
 */
#include "menus/AnimalSelectionScript.h"

#include "menus/LoadingSequences.h"
#include "menus/MenuCommon.h"
#include "levelplay/PrefsKeys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/rendering.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace prowl {

namespace {
constexpr float kSpecsSeconds = 1.0f;
constexpr float kEarningTweenSeconds = 2.0f;

int Earning() { return PrefsStore::GetInt(PrefsKeys::kTotalEarning); }
}  // namespace

// Takes the renderer from the model's first child. Without a model or child, animalmesh stays
// empty and ShowMaterial does nothing.
void AnimalSelectionScript::Awake() {
  CheckLocks();
  if (GameObject* model = PlayerAnimal)
    if (Transform* first = model->transform().GetChild(0)) animalmesh = first->gameObject().GetComponent<Renderer>();
}

void AnimalSelectionScript::OnEnable() {
  // The stored choice is 1-based, so 1 is index 0. Each opening of the screen resets an earlier
  // choice to the first animal.
  PrefsStore::SetInt(PrefsKeys::kSelectedAnimal, 1);
  Menu::SetActive(leftArrow, false);
  Menu::SetActive(rightArrow, true);
  Menu::SetActive(PlayerAnimal, true);
  // Must come before the calls below, which all read AnimalIndex.
  AnimalIndex = 0;
  ShowMaterial();
  // The first animal is owned from the start. Written before CheckLocks, so it shows the next
  // button and not a price.
  PrefsStore::SetInt(PrefsKeys::AnimalStatus(0), 1);
  CheckLocks();
  checkSpecs();
}

// Reads the stored balance every frame, so a reward paid by GiveReward appears without further
// calls.
void AnimalSelectionScript::Update() {
  if (Text* label = TotalEarning) label->SetText(std::to_string(Earning()));
}

void AnimalSelectionScript::FixedUpdate() {
  Loading::Mirror(loadingBar, loadingPercentageText, Loading::MirrorForm::Shortest);
}

// A key never written reads 0, which makes an animal unowned until something stores a value for
// it.
bool AnimalSelectionScript::Owned() const { return PrefsStore::GetInt(PrefsKeys::AnimalStatus(AnimalIndex)) != 0; }

// An index outside the material list leaves the current material in place.
void AnimalSelectionScript::ShowMaterial() {
  if (Renderer* mesh = animalmesh; mesh && AnimalIndex >= 0 && AnimalIndex < Count())
    mesh->SetMaterial(AnimalMats[static_cast<size_t>(AnimalIndex)]);
}

void AnimalSelectionScript::ShowPrice() {
  if (Text* label = Cashtext; label && AnimalIndex >= 0 && AnimalIndex < static_cast<int>(prices.size()))
    label->SetText(std::to_string(prices[static_cast<size_t>(AnimalIndex)]));
}

// Shows either the price tag with the buy button, or the next button, never both. Call it after
// any change of AnimalIndex or of stored ownership.
void AnimalSelectionScript::CheckLocks() {
  const bool owned = Owned();
  Menu::SetActive(pricetag, !owned);
  Menu::SetActive(buyButton, !owned);
  Menu::SetActive(nextButton, owned);
}

void AnimalSelectionScript::checkSpecs() {
  // Both bars drop to 0 first, so each animal's ratings grow from empty and nothing of the
  // previous animal's remains.
  if (Slider* bar = power_bar) bar->SetValue(0);
  if (Slider* bar = speed_bar) bar->SetValue(0);
  // Content with fewer records than materials shows empty bars for the rest.
  if (AnimalIndex < 0 || AnimalIndex >= static_cast<int>(animalspecs.size())) return;
  const RenderAnimal_Info& spec = animalspecs[static_cast<size_t>(AnimalIndex)];
  if (Slider* bar = power_bar) Tweens::Value(*bar, spec.power, kSpecsSeconds).SetEase(Ease::InOutBack);
  if (Slider* bar = speed_bar) Tweens::Value(*bar, spec.speed, kSpecsSeconds).SetEase(Ease::InOutBack);
}

void AnimalSelectionScript::LeftButtonFun() {
  Menu::ClickCue();
  // Stops at 0 without wrapping round. Going from 1 to 0 hides the left arrow below.
  if (AnimalIndex > 0) --AnimalIndex;
  ShowMaterial();
  CheckLocks();
  ShowPrice();
  Menu::SetActive(rightArrow, true);
  Menu::SetActive(leftArrow, AnimalIndex != 0);
  checkSpecs();
}

void AnimalSelectionScript::RightButtonFun() {
  Menu::ClickCue();
  // With three materials last is 2: a press at index 1 moves to 2 and hides the right arrow, and a
  // further press stays there. With no materials last is -1 and the index does not move.
  const int last = Count() - 1;
  if (AnimalIndex < last) ++AnimalIndex;
  ShowMaterial();
  CheckLocks();
  ShowPrice();
  Menu::SetActive(rightArrow, AnimalIndex < last);
  Menu::SetActive(leftArrow, true);
  checkSpecs();
}

void AnimalSelectionScript::BuyButton() {
  Menu::ClickCue();
  // Prices may be fewer than materials. An animal without a price cannot be bought and ends at the
  // insufficient-cash panel.
  const bool priced = AnimalIndex >= 0 && AnimalIndex < static_cast<int>(prices.size());
  // Already owned: nothing to pay and nothing refused.
  if (Owned()) {
    Menu::SetActive(buyButton, false);
    Menu::SetActive(pricetag, false);
    return;
  }
  const int balance = Earning();
  // The priced test comes first so that the list is not read out of range. A balance equal to the
  // price is enough: 300 against 300 passes and leaves 0.
  if (!priced || balance < prices[static_cast<size_t>(AnimalIndex)]) {
    Menu::SetActive(insufficientCashPanel, true);
    return;
  }
  // The price is widened to 64 bits before it is negated, so the negation cannot overflow. A
  // balance of 500 and a price of 300 give 200.
  const int left = Menu::ClampedSum(balance, -int64_t{prices[static_cast<size_t>(AnimalIndex)]});
  PrefsStore::SetInt(PrefsKeys::kTotalEarning, left);
  // Balance and ownership are written together, after every refusal has returned, so a refused
  // purchase changes neither.
  PrefsStore::SetInt(PrefsKeys::AnimalStatus(AnimalIndex), 1);
  if (Text* label = TotalEarning) {
    label->SetText(std::to_string(left));
    Tweens::TextTo(*label, " " + std::to_string(left) + " $ ", kEarningTweenSeconds, true, ScrambleMode::Numerals);
  }
  Menu::SetActive(purchaseSuccesfulpanel, true);
  Menu::SetActive(buyButton, false);
  Menu::SetActive(pricetag, false);
}

// The purchase runs first so that CheckLocks sees the new ownership. If it is refused, the unlock
// panel still closes, the insufficient-cash panel is open and the animal stays locked.
void AnimalSelectionScript::UnlockPanelYesButton() {
  BuyButton();
  Menu::ClickCue();
  Menu::SetActive(unlockPanel, false);
  CheckLocks();
}

// Declines the offer: nothing is paid, and the buttons are set again from stored ownership.
void AnimalSelectionScript::NO() {
  Menu::ClickCue();
  Menu::SetActive(unlockPanel, false);
  CheckLocks();
}

void AnimalSelectionScript::OK() {
  Menu::ClickCue();
  Menu::SetActive(insufficientCashPanel, false);
}

void AnimalSelectionScript::Next() {
  Menu::ClickCue();
  // An animal not owned leads to the unlock panel, whose yes button buys it. The stored choice
  // stays as it was.
  if (PrefsStore::GetInt(PrefsKeys::AnimalStatus(AnimalIndex)) != 1) {
    Menu::SetActive(unlockPanel, true);
    return;
  }
  // Converts the 0-based index to the 1-based stored form: index 2 is saved as 3.
  PrefsStore::SetInt(PrefsKeys::kSelectedAnimal, AnimalIndex + 1);
  Menu::SetActive(PlayerAnimal, false);
  Menu::SetActive(loadingPanel, true);
  WaitForLoading(NextSelectionPanel);
}

void AnimalSelectionScript::Back() {
  Menu::SetActive(PlayerAnimal, false);
  Menu::ClickCue();
  Menu::SetActive(loadingPanel, true);
  WaitForLoading(mainMenupanel);
}

// Content entry to the timed switch. Next and Back activate loadingPanel themselves before they
// start it; this call does not.
void AnimalSelectionScript::DoLoadingAnimation(GameObject* obj) { WaitForLoading(obj); }

// Shared by Next, Back and DoLoadingAnimation. Hands the timed sequence the bar, its duration
// timeToLoad, the loading panel, this screen's object and the panel to open. No label goes with
// it; FixedUpdate passes the percentage text to Loading::Mirror instead.
void AnimalSelectionScript::WaitForLoading(GameObject* objectToActivate) {
  Loading::TimedBar bar{loadingBar, nullptr, timeToLoad, true, Loading::TimedEnd::PanelSwitch, loadingPanel};
  StartSequence(Loading::Timed(bar, &gameObject(), objectToActivate));
}

void AnimalSelectionScript::OpenFreeCashPanel() {
  Menu::ClickCue();
  Menu::SetActive(freeCashPanel, true);
}

// Only closes the panel. The reward is paid separately, by GiveReward.
void AnimalSelectionScript::RewardedAdVideo() { Menu::SetActive(freeCashPanel, false); }

// Adds kRewardEarning to the stored balance, so 250 becomes 350.
void AnimalSelectionScript::GiveReward() { PrefsStore::SetInt(PrefsKeys::kTotalEarning, Menu::ClampedSum(Earning(), kRewardEarning)); }

void AnimalSelectionScript::UnlockcharacteronRewardedAdComplete() { CheckLocks(); }

void AnimalSelectionScript::OpenURL(const std::string& url) {
  Menu::ClickCue();
  Application::OpenURL(url);
}

// The strings are the names the content binds to, so renaming a member must leave them alone.
// animalmesh is not listed because Awake finds it.
void AnimalSelectionScript::Register(Registry& registry) {
  registry.Component<AnimalSelectionScript>("AnimalSelectionScript")
      .Field("mainMenupanel", &AnimalSelectionScript::mainMenupanel)
      .Field("NextSelectionPanel", &AnimalSelectionScript::NextSelectionPanel)
      .Field("loadingPanel", &AnimalSelectionScript::loadingPanel)
      .Field("insufficientCashPanel", &AnimalSelectionScript::insufficientCashPanel)
      .Field("freeCashPanel", &AnimalSelectionScript::freeCashPanel)
      .Field("purchaseSuccesfulpanel", &AnimalSelectionScript::purchaseSuccesfulpanel)
      .Field("unlockPanel", &AnimalSelectionScript::unlockPanel)
      .Field("buyButton", &AnimalSelectionScript::buyButton)
      .Field("leftArrow", &AnimalSelectionScript::leftArrow)
      .Field("rightArrow", &AnimalSelectionScript::rightArrow)
      .Field("pricetag", &AnimalSelectionScript::pricetag)
      .Field("PlayerAnimal", &AnimalSelectionScript::PlayerAnimal)
      .Field("AnimalMats", &AnimalSelectionScript::AnimalMats)
      .Field("animalspecs", &AnimalSelectionScript::animalspecs)
      .Field("loadingBar", &AnimalSelectionScript::loadingBar)
      .Field("power_bar", &AnimalSelectionScript::power_bar)
      .Field("speed_bar", &AnimalSelectionScript::speed_bar)
      .Field("prices", &AnimalSelectionScript::prices)
      .Field("AnimalIndex", &AnimalSelectionScript::AnimalIndex)
      .Field("timeToLoad", &AnimalSelectionScript::timeToLoad)
      .Field("loadingPercentageText", &AnimalSelectionScript::loadingPercentageText)
      .Field("TotalEarning", &AnimalSelectionScript::TotalEarning)
      .Field("Cashtext", &AnimalSelectionScript::Cashtext)
      .Field("nextButton", &AnimalSelectionScript::nextButton)
      .Op("CheckLocks", &AnimalSelectionScript::CheckLocks)
      .Op("checkSpecs", &AnimalSelectionScript::checkSpecs)
      .Op("LeftButtonFun", &AnimalSelectionScript::LeftButtonFun)
      .Op("RightButtonFun", &AnimalSelectionScript::RightButtonFun)
      .Op("BuyButton", &AnimalSelectionScript::BuyButton)
      .Op("UnlockPanelYesButton", &AnimalSelectionScript::UnlockPanelYesButton)
      .Op("NO", &AnimalSelectionScript::NO)
      .Op("OK", &AnimalSelectionScript::OK)
      .Op("Next", &AnimalSelectionScript::Next)
      .Op("Back", &AnimalSelectionScript::Back)
      .Op("DoLoadingAnimation", &AnimalSelectionScript::DoLoadingAnimation)
      .Op("OpenFreeCashPanel", &AnimalSelectionScript::OpenFreeCashPanel)
      .Op("RewardedAdVideo", &AnimalSelectionScript::RewardedAdVideo)
      .Op("GiveReward", &AnimalSelectionScript::GiveReward)
      .Op("UnlockcharacteronRewardedAdComplete", &AnimalSelectionScript::UnlockcharacteronRewardedAdComplete)
      .Op("OpenURL", &AnimalSelectionScript::OpenURL);
}

}  // namespace prowl
