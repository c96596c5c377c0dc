/*
 * Drives a menu whose buttons and back key open or close an exit dialogue, open links and start a
 * timed loading bar. Play shows the loading object, starts the shared timed sequence in its
 * next-scene form, then asks the ads object for an interstitial; the sequence, not the button,
 * moves to the next build position. The ads object may be absent, so it is checked before each
 * use.
 */
#include "menus/MainMenuQN.h"

#include "ads/AdsPluginScript.h"
#include "menus/LoadingSequences.h"
#include "menus/MenuCommon.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace prowl {

Ref<MainMenuQN> MainMenuQN::instance;

void MainMenuQN::Awake() { instance = this; }

void MainMenuQN::Start() {
  if (AdsPluginScript* ads = Menu::Ads()) ads->RequestBannerTopRight();
  // The loading bar's wait runs in scaled time, so with a scale of 0 Play would never reach the
  // next scene.
  Time::SetTimeScale(1);
}

void MainMenuQN::Update() {
  // The phone's back button arrives as Escape; held, it asks every frame.
  if (Input::GetKey(KeyCode::Escape)) Exitbtn();
}

void MainMenuQN::Exitbtn() {
  Menu::ClickCue();
  Menu::SetActive(exitDialogue, true);
}

void MainMenuQN::YesButton() {
  Menu::ClickCue();
  Application::Quit();
}

void MainMenuQN::NoButton() {
  Menu::ClickCue();
  Menu::SetActive(exitDialogue, false);
}

void MainMenuQN::RateUs() { Application::OpenURL(rateUsLink); }

void MainMenuQN::MoreGames() { Application::OpenURL(moreGamesLink); }

void MainMenuQN::OpenPrivacyPolicy() {
  Menu::ClickCue();
  if (AdsPluginScript* ads = Menu::Ads()) ads->ShowPrivacyDialog();
}

void MainMenuQN::PlayButton() {
  Menu::SetActive(loading, true);
  WaitForLoading();
  if (AdsPluginScript* ads = Menu::Ads()) ads->ShowInterstitial();
}

// Ignores its argument and, unlike PlayButton, neither shows the loading object nor asks for an
// ad.
void MainMenuQN::DoLoadingAnimation(GameObject*) { WaitForLoading(); }

void MainMenuQN::WaitForLoading() {
  // Without a reset the bar fills from the value it already has. With timeToLoad at 3 the next
  // scene loads after 3 scaled seconds, even when no bar is set.
  Loading::TimedBar bar{loadingbar, loadingPercentageText, timeToLoad, false, Loading::TimedEnd::NextScene, loading};
  StartSequence(Loading::Timed(bar, &gameObject()));
}

void MainMenuQN::Register(Registry& registry) {
  registry.Component<MainMenuQN>("MainMenuQN")
      .Field("loading", &MainMenuQN::loading)
      .Field("exitDialogue", &MainMenuQN::exitDialogue)
      .Field("loadingbar", &MainMenuQN::loadingbar)
      .Field("loadingPercentageText", &MainMenuQN::loadingPercentageText)
      .Field("timeToLoad", &MainMenuQN::timeToLoad)
      .Field("rateUsLink", &MainMenuQN::rateUsLink)
      .Field("moreGamesLink", &MainMenuQN::moreGamesLink)
      .Op("Exitbtn", &MainMenuQN::Exitbtn)
      .Op("YesButton", &MainMenuQN::YesButton)
      .Op("NoButton", &MainMenuQN::NoButton)
      .Op("RateUs", &MainMenuQN::RateUs)
      .Op("MoreGames", &MainMenuQN::MoreGames)
      .Op("OpenPrivacyPolicy", &MainMenuQN::OpenPrivacyPolicy)
      .Op("PlayButton", &MainMenuQN::PlayButton)
      .Op("DoLoadingAnimation", &MainMenuQN::DoLoadingAnimation);
  // The static outlives an engine, so it is cleared rather than left pointing at an old menu.
  registry.AddStaticReset([] { instance.Reset(); });
}

}  // namespace prowl
