/*
 * Records the chosen world in a static, then loads the level selection scene while a bar and label
 * show progress. Two loading paths share the same panel and bar: SelectTheMode follows a real
 * asynchronous load, while DoLoadingAnimation runs a timed bar that ends by showing another panel.
 * The coin label is refreshed every frame and the percentage label every physics step.
 */
#include "menus/ModeSelectionScript.h"

#include <string>

#include "ads/AdsPluginScript.h"
#include "menus/LoadingSequences.h"
#include "menus/MenuCommon.h"
#include "levelplay/PrefsKeys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace prowl {

int32_t& ModeSelectionScript::modeno = WorldMode::current;

namespace {
constexpr const char* kLevelSelectionScene = "LevelSelectionQN";
}

void ModeSelectionScript::Update() {
  if (Text* label = Earning) label->SetText(std::to_string(PrefsStore::GetInt(PrefsKeys::kCoins)) + "$");
}

// Keeps the label in step with the bar on the timed path too, where the sequence is given no
// label. A bar at 56.7 reads " 56 %".
void ModeSelectionScript::FixedUpdate() { Loading::Mirror(loadingbar, loadingtext, Loading::MirrorForm::WholePart); }

void ModeSelectionScript::SelectTheMode(int m_modeno) {
  Menu::ClickCue();
  // Only 1 is the green world; anything else falls back to snow.
  modeno = m_modeno == 1 ? 1 : 0;
  // The mode must be set before the load starts, so that it is in place when the next scene comes
  // up.
  LoadScene();
}

void ModeSelectionScript::LoadScene() {
  Menu::SetActive(loadingPanel, true);
  // The bar is refreshed every 0.5 scaled seconds with the whole part of progress × 112: a
  // progress of 0.5 puts it at 56.
  StartSequence(Loading::Progress(kLevelSelectionScene, {loadingbar, loadingtext, 0.5f}));
}

void ModeSelectionScript::snowmode() {
  // Only a stored value of exactly 1 opens the panel; otherwise the call does nothing.
  if (PrefsStore::GetInt(PrefsKeys::kSnowMode) == 1) Menu::SetActive(snowmodepanel, true);
}

void ModeSelectionScript::BackButtonFun() {
  if (AdsPluginScript* ads = Menu::Ads()) ads->ShowInterstitial();
  // Back means one build position down, so this depends on the scene order in the build.
  Menu::LoadSceneByOffset(-1);
}

void ModeSelectionScript::DoLoadingAnimation(GameObject* obj) {
  Menu::SetActive(loadingPanel, true);
  waitforloading(obj);
}

// Resets the bar to 0, fills it over timetoload, then shows objToActivate and hides both this
// screen and the loading panel. Called directly, it does not show the loading panel first.
void ModeSelectionScript::waitforloading(GameObject* objToActivate) {
  Loading::TimedBar bar{loadingbar, nullptr, timetoload, true, Loading::TimedEnd::PanelSwitch, loadingPanel};
  StartSequence(Loading::Timed(bar, &gameObject(), objToActivate));
}

void ModeSelectionScript::Register(Registry& registry) {
  registry.Component<ModeSelectionScript>("ModeSelectionScript")
      .Field("snowmodepanel", &ModeSelectionScript::snowmodepanel)
      .Field("loadingPanel", &ModeSelectionScript::loadingPanel)
      .Field("loadingbar", &ModeSelectionScript::loadingbar)
      .Field("loadingtext", &ModeSelectionScript::loadingtext)
      .Field("Earning", &ModeSelectionScript::Earning)
      .Field("timetoload", &ModeSelectionScript::timetoload)
      .Op("SelectTheMode", &ModeSelectionScript::SelectTheMode)
      .Op("LoadScene", &ModeSelectionScript::LoadScene)
      .Op("snowmode", &ModeSelectionScript::snowmode)
      .Op("BackButtonFun", &ModeSelectionScript::BackButtonFun)
      .Op("DoLoadingAnimation", &ModeSelectionScript::DoLoadingAnimation)
      .Op("waitforloading", &ModeSelectionScript::waitforloading);
}

void ModeSelectionScript::RegisterStatics(Registry& registry) {
  registry.AddStaticReset([] { modeno = 0; });
}

}  // namespace prowl
