#include "ads/AdsPluginScript.h"

#include "ads/AdNetworkManager.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/scenes.h"

namespace prowl {

const AdsPluginScript::InstanceProperty AdsPluginScript::Instance;
Ref<AdsPluginScript> AdsPluginScript::instance;
bool AdsPluginScript::userConsent = false;

namespace {

// Saved keys of the consent step (the game's table of keys lists them).
constexpr const char* kGDPRShown = "GDPRShown";
constexpr const char* kConsent = "consent";

constexpr float kPopupSeconds = 2.5f;
constexpr int kAppOpenEvery = 4;  // calls 0, 4, 8, ... offer the app-open ad
constexpr int kBuildIndexAfterStart = 1;

void SetActive(const Ref<GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

}  // namespace

AdsPluginScript* AdsPluginScript::InstanceProperty::Get() const {
  if (!instance) instance = FindObjectOfType<AdsPluginScript>();
  if (!instance) Log::Info("Cannot Find Object with AdsPlugin Attached.............");
  return instance.Get();
}

void AdsPluginScript::Awake() { DontDestroyOnLoad(&gameObject()); }

void AdsPluginScript::Start() {
  network = GetComponent<AdNetworkManager>();
  userConsent = PrefsStore::GetInt(kConsent) == 1;
  ads::MobileAds::SetMediationConsent(userConsent);
  if (PrefsStore::GetInt(kGDPRShown) != 0) {
    TermsOfServiceDialogClosed();
  } else {
    // Marked as shown when it opens: a run ended with the dialog open is not
    // asked again and counts as refused.
    SetActive(consentDialog, true);
    PrefsStore::SetInt(kGDPRShown, 1);
  }
}

void AdsPluginScript::AcceptedGDPR() {
  PrefsStore::SetInt(kConsent, 1);
  TermsOfServiceDialogClosed();
}

void AdsPluginScript::DoNotAcceptGDPR() {
  TermsOfServiceDialogClosed();
  PrefsStore::SetInt(kConsent, 0);
}

void AdsPluginScript::TermsOfServiceDialogClosed() {
  SetActive(consentDialog, false);
  if (network) network->InitializeMobileAds();
  SceneManager::LoadScene(kBuildIndexAfterStart);
}

void AdsPluginScript::ShowPrivacyDialog() { SetActive(privacyDialog, true); }

void AdsPluginScript::ShowAppOpenAd() {
  if (network) network->ShowAdIfAvailable();
}

void AdsPluginScript::RequestBannerTop() {
  if (network) network->RequestBannerTopCenter();
}
void AdsPluginScript::RequestBannerTopLeft() {
  if (network) network->RequestBannerTopLeft();
}
void AdsPluginScript::RequestBannerTopRight() {
  if (network) network->RequestBannerTopRight();
}
void AdsPluginScript::RequestBannerBottom() {
  if (network) network->RequestBannerBottomCenter();
}
void AdsPluginScript::RequestBannerBottomLeft() {
  if (network) network->RequestBannerBottomLeft();
}
void AdsPluginScript::RequestBannerBottomRight() {
  if (network) network->RequestBannerBottomRight();
}

void AdsPluginScript::ShowBanner() {
  if (network) network->ShowBanner();
}
void AdsPluginScript::HideBanner() {
  if (network) network->HideBanner();
}

void AdsPluginScript::RequestRectangle(int pos) {
  if (network) network->RequestRectangleAd(pos);
}
void AdsPluginScript::ShowRectangleAd() {
  if (network && network->rectangleAdBannerView) network->rectangleAdBannerView->Show();
}
void AdsPluginScript::HideRectangleAd() {
  if (network) network->rectangleAdBannerView.reset();
}

void AdsPluginScript::RequestInterstitial() {
  if (network) network->RequestInit(0);
}

bool AdsPluginScript::IsinterstitailaAvailable() const {
  return network && network->interstitial && network->interstitial->IsLoaded();
}

void AdsPluginScript::DestroyInterstitial() {
  if (network) network->interstitial.reset();
}

void AdsPluginScript::ShowInterstitial() {
  const int call = adCounter++;
  if (call % kAppOpenEvery == 0) {
    // The app-open ad or nothing: no interstitial stands in for it.
    if (network) network->ShowAdIfAvailable();
    return;
  }
  if (IsinterstitailaAvailable())
    network->interstitial->Show();
  else
    Log::Info("Interstitial is not ready yet");
}

void AdsPluginScript::CreateAndLoadRewardedAd() {
  if (network) network->CreateAndLoadRewardedAd();
}

bool AdsPluginScript::IsRewardedAwailable() const {
  return network && network->rewardedAd && network->rewardedAd->IsLoaded();
}

void AdsPluginScript::ShowRewardedAd() {
  if (IsRewardedAwailable()) {
    network->rewardedAd->Show();
    return;
  }
  SetActive(rewardedNoAvailablePopup, true);
  Invoke("DisablePopup", kPopupSeconds);
  if (network) network->CreateAndLoadRewardedAd();
  Log::Info("Rewarded ad is not ready yet");
}

void AdsPluginScript::DisablePopup() { SetActive(rewardedNoAvailablePopup, false); }

void AdsPluginScript::Register(Registry& registry) {
  registry.Component<AdsPluginScript>("AdsPluginScript")
      .Field("screenOrientation", &AdsPluginScript::screenOrientation)
      .Field("consentDialog", &AdsPluginScript::consentDialog)
      .Field("privacyDialog", &AdsPluginScript::privacyDialog)
      .Field("rewardedNoAvailablePopup", &AdsPluginScript::rewardedNoAvailablePopup)
      .Field("privacyPolicyURL", &AdsPluginScript::privacyPolicyURL)
      .Field("onRewardedAdComplete", &AdsPluginScript::onRewardedAdComplete)
      .Op("AcceptedGDPR", &AdsPluginScript::AcceptedGDPR)
      .Op("DoNotAcceptGDPR", &AdsPluginScript::DoNotAcceptGDPR)
      .Op("ShowPrivacyDialog", &AdsPluginScript::ShowPrivacyDialog)
      .Op("ShowAppOpenAd", &AdsPluginScript::ShowAppOpenAd)
      .Op("RequestBannerTop", &AdsPluginScript::RequestBannerTop)
      .Op("RequestBannerTopLeft", &AdsPluginScript::RequestBannerTopLeft)
      .Op("RequestBannerTopRight", &AdsPluginScript::RequestBannerTopRight)
      .Op("RequestBannerBottom", &AdsPluginScript::RequestBannerBottom)
      .Op("RequestBannerBottomLeft", &AdsPluginScript::RequestBannerBottomLeft)
      .Op("RequestBannerBottomRight", &AdsPluginScript::RequestBannerBottomRight)
      .Op("ShowBanner", &AdsPluginScript::ShowBanner)
      .Op("HideBanner", &AdsPluginScript::HideBanner)
      .Op("RequestRectangle", &AdsPluginScript::RequestRectangle)
      .Op("ShowRectangleAd", &AdsPluginScript::ShowRectangleAd)
      .Op("HideRectangleAd", &AdsPluginScript::HideRectangleAd)
      .Op("RequestInterstitial", &AdsPluginScript::RequestInterstitial)
      .Op("DestroyInterstitial", &AdsPluginScript::DestroyInterstitial)
      .Op("ShowInterstitial", &AdsPluginScript::ShowInterstitial)
      .Op("CreateAndLoadRewardedAd", &AdsPluginScript::CreateAndLoadRewardedAd)
      .Op("ShowRewardedAd", &AdsPluginScript::ShowRewardedAd)
      // Private: called by name after the pop-up's time.
      .Op("DisablePopup", &AdsPluginScript::DisablePopup);

  registry.AddStaticReset([] {
    instance = nullptr;
    userConsent = false;
  });
}

}  // namespace prowl
