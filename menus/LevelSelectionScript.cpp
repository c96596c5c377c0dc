/*
 * Shows which levels are open and starts the chosen one. OnEnable reads the highest unlocked level
 * and redraws the buttons from it; LoadLevel checks a pick against that same number, then either
 * shows the lock panel or goes on to load the scene. The number is read only when the screen is
 * enabled, so a later unlock shows the next time it opens.
 */
#include "menus/LevelSelectionScript.h"

#include <algorithm>

#include "menus/LoadingSequences.h"
#include "menus/MenuCommon.h"
#include "levelplay/PrefsKeys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace prowl {

namespace {

constexpr const char* kLevelScene = "GamePlay";

// An empty button slot or a missing child is skipped, so one incomplete button does not stop the
// loops below.
void SetChild(Button* button, int index, bool active) {
  if (!button) return;
  if (Transform* c = button->gameObject().transform().GetChild(index)) c->gameObject().SetActive(active);
}

}  // namespace

void LevelSelectionScript::OnEnable() {
  // A key never written reads 0. Storing 1 opens the first level for a new player.
  if (PrefsStore::GetInt(PrefsKeys::kUnlockedLevel) == 0) PrefsStore::SetInt(PrefsKeys::kUnlockedLevel, 1);
  unlockLevelNum = PrefsStore::GetInt(PrefsKeys::kUnlockedLevel);
  levelNum = 1;
  if (ScrollRect* view = scroll) view->SetHorizontalNormalizedPosition(0);
  unlockLevels(unlockLevelNum);
}

void LevelSelectionScript::FixedUpdate() {
  Loading::Mirror(loadingbar, loadingPercentageText, Loading::MirrorForm::Shortest);
}

// Locks every button first, then opens the first num, so no button keeps an earlier state.
void LevelSelectionScript::unlockLevels(int num) {
  HidelevelNo();
  // The unlocked number has no upper bound, so it is cut to the buttons present: 12 unlocked with
  // 10 buttons opens 10. Zero or less opens none.
  const int count = std::min(num, static_cast<int>(levelButton.size()));
  for (int j = 0; j < count; ++j) {
    SetChild(levelButton[static_cast<size_t>(j)], 0, true);
    SetChild(levelButton[static_cast<size_t>(j)], 1, false);
  }
}

void LevelSelectionScript::HidelevelNo() {
  for (const Ref<Button>& b : levelButton) {
    SetChild(b, 0, false);
    SetChild(b, 1, true);
  }
}

void LevelSelectionScript::LoadLevel(int levelName) {
  levelNum = levelName;
  PrefsStore::SetInt(PrefsKeys::kLevel, levelName);
  // Levels count from 1, and the highest unlocked one is playable: with 3 unlocked, level 3 loads
  // and level 4 shows the lock panel.
  if (unlockLevelNum < levelName) {
    Menu::SetActive(lockLevelPanel, true);
    return;
  }
  Menu::SetActive(lockLevelPanel, false);
  NextButtonFunction();
}

void LevelSelectionScript::NextButtonFunction() {
  Menu::ClickCue();
  Menu::SetActive(loadingpanel, true);
  // The same scene serves every level; its number is not passed here but stored under kLevel by
  // LoadLevel.
  StartSequence(Loading::Progress(kLevelScene, {loadingbar, loadingPercentageText, 0.5f}));
}

void LevelSelectionScript::OkButtonClick() {
  Menu::ClickCue();
  Menu::SetActive(lockLevelPanel, false);
}

void LevelSelectionScript::BackButton() {
  Menu::ClickCue();
  Menu::SetActive(loadingpanel, true);
  WaitForLoading(previousPanel);
}

void LevelSelectionScript::DoLoadingAnimation(GameObject* obj) { WaitForLoading(obj); }

// Timed switch between panels, used for going back. Starting a level goes through
// Loading::Progress instead.
void LevelSelectionScript::WaitForLoading(GameObject* objectToActivate) {
  Loading::TimedBar bar{loadingbar, nullptr, timeToLoad, true, Loading::TimedEnd::PanelSwitch, loadingpanel};
  StartSequence(Loading::Timed(bar, &gameObject(), objectToActivate));
}

void LevelSelectionScript::OpenURL(const std::string& url) {
  Menu::ClickCue();
  Application::OpenURL(url);
}

void LevelSelectionScript::Register(Registry& registry) {
  registry.Component<LevelSelectionScript>("LevelSelectionScript")
      .Field("scroll", &LevelSelectionScript::scroll)
      .Field("levelButton", &LevelSelectionScript::levelButton)
      .Field("previousPanel", &LevelSelectionScript::previousPanel)
      .Field("lockLevelPanel", &LevelSelectionScript::lockLevelPanel)
      .Field("loadingpanel", &LevelSelectionScript::loadingpanel)
      .Field("loadingbar", &LevelSelectionScript::loadingbar)
      .Field("loadingPercentageText", &LevelSelectionScript::loadingPercentageText)
      .Field("timeToLoad", &LevelSelectionScript::timeToLoad)
      .Op("unlockLevels", &LevelSelectionScript::unlockLevels)
      .Op("HidelevelNo", &LevelSelectionScript::HidelevelNo)
      .Op("LoadLevel", &LevelSelectionScript::LoadLevel)
      .Op("NextButtonFunction", &LevelSelectionScript::NextButtonFunction)
      .Op("OkButtonClick", &LevelSelectionScript::OkButtonClick)
      .Op("BackButton", &LevelSelectionScript::BackButton)
      .Op("DoLoadingAnimation", &LevelSelectionScript::DoLoadingAnimation)
      .Op("OpenURL", &LevelSelectionScript::OpenURL);
}

}  // namespace prowl
