/*
 * Settles the stored sound volume, requests both kinds of ad so that they can load during the
 * splash, and then starts the stepped load of the menu scene.
 */
#include "menus/SplashLoader.h"

#include "ads/AdsPluginScript.h"
#include "menus/LoadingSequences.h"
#include "menus/MenuCommon.h"
#include "levelplay/PrefsKeys.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace prowl {

void SplashLoader::Start() {
  if (PrefsStore::GetFloat(PrefsKeys::kSound) == 0.0f && isSoundPreferenceClear) {
    PrefsStore::SetFloat(PrefsKeys::kSound, 1.0f);
    isSoundPreferenceClear = false;
  }
  // Without the start scene there is no façade; the splash still goes on.
  if (AdsPluginScript* ads = Menu::Ads()) {
    ads->RequestInterstitial();
    ads->CreateAndLoadRewardedAd();
  }
  Loading("MenuQN");
}

void SplashLoader::Loading(const std::string& LevelName) {
  // Lookup before :: ignores functions, so the outer Loading scope is found despite this method's
  // name. The operation is a member because the sequence receives its address and goes on after
  // this call returns.
  StartSequence(Loading::Stepped(LevelName, {loadingFiller, percentText, loadingCanvas}, &asyncLevelLoad));
}

void SplashLoader::Register(Registry& registry) {
  registry.Component<SplashLoader>("SplashLoader")
      .Field("loadingFiller", &SplashLoader::loadingFiller)
      .Field("percentText", &SplashLoader::percentText)
      .Field("loadingCanvas", &SplashLoader::loadingCanvas)
      .Op("Loading", &SplashLoader::Loading);
}

}  // namespace prowl
