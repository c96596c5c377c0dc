/*
 * Drives a menu that polls the back key and a stored total each frame, toggles an exit panel, and
 * starts a named scene through the shared stepped load. PlayButton goes through Loading, which
 * hands the sequence this menu's widgets and a place to keep the running operation.
 */
#include "menus/MainMenuScript.h"

#include "menus/LoadingSequences.h"
#include "menus/MenuCommon.h"
#include "levelplay/PrefsKeys.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace prowl {

Ref<MainMenuScript> MainMenuScript::instance;

void MainMenuScript::Awake() { instance = this; }

// The stepped load opens with a wait in scaled time, which would not end at a scale of 0.
void MainMenuScript::Start() { Time::SetTimeScale(1); }

void MainMenuScript::Update() {
  if (Input::GetKey(KeyCode::Escape)) Exitbtn();
  // Reading the store every frame lets a total changed elsewhere show up without any notification.
  if (Text* label = totalEarningTxt) label->SetText(std::to_string(PrefsStore::GetInt(PrefsKeys::kTotalEarning)));
}

void MainMenuScript::Exitbtn() {
  Menu::ClickCue();
  Menu::SetActive(exitpanel, true);
}

void MainMenuScript::YesButton() {
  Menu::ClickCue();
  Application::Quit();
}

void MainMenuScript::NoButton() {
  Menu::ClickCue();
  Menu::SetActive(exitpanel, false);
}

// Plays the click cue only; no dialogue or page is opened from here.
void MainMenuScript::OpenPrivacyPolicy() { Menu::ClickCue(); }

void MainMenuScript::PlayButton() {
  Menu::ClickCue();
  Loading("MainMenu 1");
}

void MainMenuScript::SettingsButton() { Menu::SetActive(settingspanel, true); }

void MainMenuScript::Loading(const std::string& LevelName) {
  // The braces follow SteppedLoad's order: fill, label, canvas. After 1 scaled second come 100
  // steps of at least 0.005 s, with the scene let in at the last, so it enters after about 1.5 s
  // at the earliest. asyncLevelLoad is assigned only after that first wait.
  StartSequence(Loading::Stepped(LevelName, {loadingFiller, percentText, loadingCanvas}, &asyncLevelLoad));
}

void MainMenuScript::Register(Registry& registry) {
  registry.Component<MainMenuScript>("MainMenuScript")
      .Field("exitpanel", &MainMenuScript::exitpanel)
      .Field("settingspanel", &MainMenuScript::settingspanel)
      .Field("totalEarningTxt", &MainMenuScript::totalEarningTxt)
      .Field("loadingFiller", &MainMenuScript::loadingFiller)
      .Field("percentText", &MainMenuScript::percentText)
      .Field("loadingCanvas", &MainMenuScript::loadingCanvas)
      .Op("Exitbtn", &MainMenuScript::Exitbtn)
      .Op("YesButton", &MainMenuScript::YesButton)
      .Op("NoButton", &MainMenuScript::NoButton)
      .Op("OpenPrivacyPolicy", &MainMenuScript::OpenPrivacyPolicy)
      .Op("PlayButton", &MainMenuScript::PlayButton)
      .Op("SettingsButton", &MainMenuScript::SettingsButton)
      .Op("Loading", &MainMenuScript::Loading);
  registry.AddStaticReset([] { instance.Reset(); });
}

}  // namespace prowl
