#pragma once
// The ad façade every screen calls. It sits on one object of the start scene
// (build position 0) with the ad network manager, survives every later scene
// load, runs the one-time consent step at launch, forwards requests to the
// manager, alternates interstitials with the app-open ad, and hands rewards
// to the screens through onRewardedAdComplete.
#include <string>

#include "platform/ads_sdk.h"
#include "platform/engine.h"

namespace prowl {

class AdNetworkManager;
class Registry;

class AdsPluginScript : public Component {
 public:
  // The recorded façade. On first use it is looked up among the loaded
  // objects; when there is none it logs and reads as empty. Callers test it
  // before use.
  struct InstanceProperty {
    AdsPluginScript* Get() const;
    operator AdsPluginScript*() const { return Get(); }
    AdsPluginScript* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
  };
  static const InstanceProperty Instance;

  // --- Content ---
  ads::ScreenOrientation screenOrientation = ads::ScreenOrientation::Portrait;  // of every app-open load
  Ref<GameObject> consentDialog;             // shown once, on a fresh install
  Ref<GameObject> privacyDialog;
  Ref<GameObject> rewardedNoAvailablePopup;  // shown when no rewarded video is ready
  std::string privacyPolicyURL;              // read by LinkText

  // The façade found by Instance; empty once it is gone.
  static Ref<AdsPluginScript> instance;
  // Raised once per earned reward, on the main thread. The façade outlives
  // every screen and never removes a subscriber: a screen removes its own
  // handler, or subscribes with itself as the owner.
  Event onRewardedAdComplete;
  // True when the user gave ad consent at an earlier launch: the answer given
  // in the dialog is stored at once and counts from the next launch.
  static bool userConsent;
  int adCounter = 0;  // ShowInterstitial calls so far
  Ref<AdNetworkManager> network;

  // --- Operations (buttons, the dialogs, every screen) ---
  void AcceptedGDPR();
  void DoNotAcceptGDPR();
  void ShowPrivacyDialog();
  void ShowAppOpenAd();
  void RequestBannerTop();
  void RequestBannerTopLeft();
  void RequestBannerTopRight();
  void RequestBannerBottom();
  void RequestBannerBottomLeft();
  void RequestBannerBottomRight();
  void ShowBanner();
  void HideBanner();
  // pos is the SDK position code: 0 top, 1 bottom, 2 top left, 3 top right,
  // 4 bottom left, 5 bottom right, 6 centre.
  void RequestRectangle(int pos);
  void ShowRectangleAd();
  void HideRectangleAd();
  // Always the first interstitial unit id, whatever the rotation reached.
  void RequestInterstitial();
  bool IsinterstitailaAvailable() const;
  void DestroyInterstitial();
  // Calls 1, 5, 9, ... of a run offer the app-open ad; the others the interstitial.
  void ShowInterstitial();
  void CreateAndLoadRewardedAd();
  bool IsRewardedAwailable() const;
  // Shows the loaded rewarded ad, or the pop-up for 2.5 s while a new one loads.
  void ShowRewardedAd();

  void Awake() override;
  void Start() override;

  static void Register(Registry& registry);

 private:
  // Ends the consent step: the dialog goes, ads initialise, build position 1 loads.
  void TermsOfServiceDialogClosed();
  void DisablePopup();
};

}  // namespace prowl
