/*
 * Turns stored progress into marked level buttons, and a pressed button into a scene load.
 * Enabling the screen reads the unlocked count of the current mode into unlockLevelNum, which the
 * later lock checks compare with levelNum. A press goes through LoadLevel, which parses and stores
 * the number, to NextButtonFunction, which either shows the lock panel or starts the loading
 * sequence. The two DoLoadingAnimation operations drive the same bar on a timer instead.
 */
#include "menus/SelectLevel.h"

#include <charconv>

#include "ads/AdsPluginScript.h"
#include "menus/LoadingSequences.h"
#include "menus/MenuCommon.h"
#include "levelplay/PrefsKeys.h"
#include "menus/ModeSelectionScript.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace prowl {

namespace {

// The fill ends half a second before the wait does, so the bar stands full for a moment before the
// objects are switched.
constexpr float kNextTweenSeconds = 3.5f;
constexpr float kNextWaitSeconds = 4.0f;

// Passes over an unset button or a missing child, so buttons with fewer children can stand in the
// same array.
void SetChild(Button* button, int index, bool active) {
  if (!button) return;
  if (Transform* c = button->gameObject().transform().GetChild(index)) c->gameObject().SetActive(active);
}

// Marks the first `num` buttons of one array unlocked, within its own length.
void UnlockButtons(const std::vector<Ref<Button>>& buttons, int num) {
  const int count = static_cast<int>(buttons.size());
  // With num 3 and five buttons, indexes 0 and 1 lose marker and lock, index 2 loses the lock and
  // gets the marker, and 3 and 4 keep the look they had. When num exceeds the array no index
  // reaches num - 1, so every button is opened and none is marked current.
  for (int j = 0; j < num && j < count; ++j) {
    Button* b = buttons[static_cast<size_t>(j)];
    SetChild(b, 1, false);
    SetChild(b, 2, false);
    if (j == num - 1) SetChild(b, 1, true);
  }
}

}  // namespace

void SelectLevel::Start() { Time::SetTimeScale(1); }

// The balance is read from the store each frame, so a change made anywhere shows up without an
// event.
void SelectLevel::Update() {
  if (Text* label = Earning) label->SetText(std::to_string(PrefsStore::GetInt(PrefsKeys::kCoins)) + "$");
}

void SelectLevel::OnEnable() {
  const int mode = ModeSelectionScript::modeno;
  // Mode 0 takes levelButton and any other value levelButtonMode2; the array not chosen is left as
  // it is.
  for (const Ref<Button>& b : mode != 0 ? levelButtonMode2 : levelButton)
    if (Button* button = b) button->gameObject().SetActive(true);
  const char* key = PrefsKeys::UnlockedLevelKey(mode);
  // A count of 0 is raised to 1 before it is read again below, so level 1 is open from the
  // beginning.
  if (PrefsStore::GetInt(key) == 0) {
    PrefsStore::SetInt(key, 1);
    PrefsStore::SetString("1", "1 0");
  }
  levelNum = 1;
  unlockLevelNum = PrefsStore::GetInt(key);
  unlockLevels(unlockLevelNum);
}

void SelectLevel::unlockLevels(int num) {
  UnlockButtons(levelButton, num);
  UnlockButtons(levelButtonMode2, num);
}

void SelectLevel::LoadLevel(const std::string& levelName) {
  int parsed = 0;
  const char* first = levelName.data();
  const char* last = first + levelName.size();
  // from_chars takes no leading space or plus sign and reports a value too large for int through
  // ec. Comparing end with last also refuses trailing text, so "7" passes while "7a" and " 7" do
  // not.
  auto [end, ec] = std::from_chars(first, last, parsed);
  // A button whose argument is not a level number is a content fault: stop here.
  if (levelName.empty() || ec != std::errc() || end != last) {
    Log::Error("SelectLevel: level button argument \"" + levelName + "\" is not a level number");
    return;
  }
  levelNum = parsed;
  if (AdsPluginScript* ads = Menu::Ads()) ads->ShowInterstitial();
  PrefsStore::SetInt(PrefsKeys::LevelKey(ModeSelectionScript::modeno), levelNum);
  // This also hides a panel left open when the level is unlocked, which NextButtonFunction alone
  // does not do.
  Menu::SetActive(lockLevelPanel, unlockLevelNum < levelNum);
  NextButtonFunction();
}

// Works with the levelNum already set and the fixed kLevel key, where LoadLevel parses its
// argument and picks the key by mode.
void SelectLevel::Selectlevel() {
  PrefsStore::SetInt(PrefsKeys::kLevel, levelNum);
  Menu::SetActive(lockLevelPanel, unlockLevelNum < levelNum);
  NextButtonFunction();
}

void SelectLevel::NextButtonFunction() {
  // With three levels unlocked, level 3 goes on to load and level 4 stops at the panel.
  if (unlockLevelNum < levelNum) {
    Menu::SetActive(lockLevelPanel, true);
    return;
  }
  Menu::SetActive(loading, true);
  const char* scene = ModeSelectionScript::modeno != 0 ? "GreenGamePlay" : "SnowGamePlay";
  StartSequence(Loading::Progress(scene, {loadingbar, loadingPercentageText, 0.0f}));
}

void SelectLevel::OkButtonClick() { Menu::SetActive(lockLevelPanel, false); }

void SelectLevel::BackButton() {
  Menu::SetActive(loading, true);
  Menu::LoadSceneByOffset(-1);
  if (AdsPluginScript* ads = Menu::Ads()) ads->ShowInterstitial();
}

void SelectLevel::DoLoadingAnimation(GameObject* obj) {
  Loading::TimedBar bar{loadingbar, nullptr, timeToLoad, false, Loading::TimedEnd::PanelSwitch, loading};
  StartSequence(Loading::Timed(bar, &gameObject(), obj));
}

void SelectLevel::DoLoadingAnimationForNext(GameObject* obj) {
  // Progress left from an earlier run is cleared before the sequence starts its tween towards the
  // maximum.
  if (Slider* bar = loadingbar) bar->SetValue(0);
  if (Text* label = loadingPercentageText) label->SetText(" ");
  StartSequence(WaitForLoadingNext(obj));
}

// The parameter is a Ref because the sequence goes on after the caller returns; a raw pointer
// would have to stay valid through the whole four-second wait.
Sequence SelectLevel::WaitForLoadingNext(Ref<GameObject> objectToActivate) {
  if (Slider* bar = loadingbar) Tweens::Value(*bar, bar->maxValue(), kNextTweenSeconds, true);
  co_await WaitSeconds{kNextWaitSeconds};
  Menu::SetActive(objectToActivate, true);
  Menu::SetActive(bgMusic, false);
  Menu::SetActive(loadingText, false);
  if (Slider* bar = loadingbar) bar->gameObject().SetActive(false);
}

// The new count is read back into unlockLevelNum, so the lock checks follow it at once; the
// buttons themselves change only when unlockLevels runs.
void SelectLevel::Unlocklevelbutton() {
  // Always the snow world's count, whatever the mode.
  PrefsStore::SetInt(PrefsKeys::kUnlockedLevel, Menu::ClampedSum(PrefsStore::GetInt(PrefsKeys::kUnlockedLevel), 1));
  PrefsStore::SetInt("unlockleveladd", 1);
  unlockLevelNum = PrefsStore::GetInt(PrefsKeys::kUnlockedLevel);
}

void SelectLevel::Register(Registry& registry) {
  registry.Component<SelectLevel>("SelectLevel")
      .Field("levelButton", &SelectLevel::levelButton)
      .Field("levelButtonMode2", &SelectLevel::levelButtonMode2)
      .Field("loadingbar", &SelectLevel::loadingbar)
      .Field("loadingPercentageText", &SelectLevel::loadingPercentageText)
      .Field("Earning", &SelectLevel::Earning)
      .Field("levelNum", &SelectLevel::levelNum)
      .Field("bgMusic", &SelectLevel::bgMusic)
      .Field("loadingText", &SelectLevel::loadingText)
      .Field("lockLevelPanel", &SelectLevel::lockLevelPanel)
      .Field("loading", &SelectLevel::loading)
      .Field("timeToLoad", &SelectLevel::timeToLoad)
      .Op("unlockLevels", &SelectLevel::unlockLevels)
      .Op("LoadLevel", &SelectLevel::LoadLevel)
      .Op("Selectlevel", &SelectLevel::Selectlevel)
      .Op("NextButtonFunction", &SelectLevel::NextButtonFunction)
      .Op("OkButtonClick", &SelectLevel::OkButtonClick)
      .Op("BackButton", &SelectLevel::BackButton)
      .Op("DoLoadingAnimation", &SelectLevel::DoLoadingAnimation)
      .Op("DoLoadingAnimationForNext", &SelectLevel::DoLoadingAnimationForNext)
      .Op("Unlocklevelbutton", &SelectLevel::Unlocklevelbutton);
}

}  // namespace prowl
