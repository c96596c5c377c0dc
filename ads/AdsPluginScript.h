#pragma once
// The ad façade every screen calls. Lives across scenes.
//
// For now a seam: each request is counted and announced on an event; the
// network side listens there. Rewards reach the screens through
// onRewardedAdComplete.
#include "platform/engine.h"

namespace prowl {

class Registry;

class AdsPluginScript : public Component {
 public:
  // The façade of the running game; callers check it before use.
  static Ref<AdsPluginScript> Instance;

  // --- Content ---
  // No consent dialog yet: the launch closes the consent step at once and
  // moves on to build position 1.
  bool skipConsentDialog = false;

  // Interstitials asked for so far; the network side listens on the event.
  int interstitialRequests = 0;
  Event onInterstitialRequested;
  // The other requests, counted the same way.
  int bannerTopRightRequests = 0;
  int interstitialLoads = 0;
  int rewardedLoads = 0;
  int rewardedShows = 0;
  int privacyDialogShows = 0;
  Event onRewardedAdRequested;
  // Raised once per earned reward.
  Event onRewardedAdComplete;

  void ShowInterstitial();
  void RequestBannerTopRight();
  void RequestInterstitial();
  void CreateAndLoadRewardedAd();
  void ShowRewardedAd();
  void ShowPrivacyDialog();
  // Ends the consent step: the game goes on at build position 1.
  void TermsOfServiceDialogClosed();

  void Awake() override;
  void Start() override;

  static void Register(Registry& registry);
  static void RegisterStatics(Registry& registry);
};

}  // namespace prowl
