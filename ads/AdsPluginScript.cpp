/*
 * Receives the screens' ad requests and turns them into counts and events. Showing an interstitial
 * or a rewarded ad raises an event after counting; the other requests only count. Awake publishes
 * the object through Instance and keeps it across scenes, and Start can skip the consent step and
 * load the next scene.
 */
#include "ads/AdsPluginScript.h"

#include "platform/app.h"
#include "platform/registry.h"
#include "platform/scenes.h"

namespace prowl {

Ref<AdsPluginScript> AdsPluginScript::Instance;

void AdsPluginScript::Awake() {
  Instance = this;
  DontDestroyOnLoad(&gameObject());
}

void AdsPluginScript::Start() {
  if (skipConsentDialog) TermsOfServiceDialogClosed();
}

void AdsPluginScript::ShowInterstitial() {
  // Counted before the event is raised, so listeners already see the new total.
  ++interstitialRequests;
  onInterstitialRequested.Invoke();
}

void AdsPluginScript::RequestBannerTopRight() { ++bannerTopRightRequests; }

void AdsPluginScript::RequestInterstitial() { ++interstitialLoads; }

void AdsPluginScript::CreateAndLoadRewardedAd() { ++rewardedLoads; }

void AdsPluginScript::ShowRewardedAd() {
  ++rewardedShows;
  onRewardedAdRequested.Invoke();
}

void AdsPluginScript::ShowPrivacyDialog() { ++privacyDialogShows; }

void AdsPluginScript::TermsOfServiceDialogClosed() { SceneManager::LoadScene(1); }

void AdsPluginScript::Register(Registry& registry) {
  registry.Component<AdsPluginScript>("AdsPluginScript")
      .Field("skipConsentDialog", &AdsPluginScript::skipConsentDialog)
      .Op("ShowInterstitial", &AdsPluginScript::ShowInterstitial)
      .Op("RequestBannerTopRight", &AdsPluginScript::RequestBannerTopRight)
      .Op("RequestInterstitial", &AdsPluginScript::RequestInterstitial)
      .Op("CreateAndLoadRewardedAd", &AdsPluginScript::CreateAndLoadRewardedAd)
      .Op("ShowRewardedAd", &AdsPluginScript::ShowRewardedAd)
      .Op("ShowPrivacyDialog", &AdsPluginScript::ShowPrivacyDialog);
}

// Instance is static and outlives its object, so it is cleared through the registry's static
// reset.
void AdsPluginScript::RegisterStatics(Registry& registry) {
  registry.AddStaticReset([] { Instance = nullptr; });
}

}  // namespace prowl
