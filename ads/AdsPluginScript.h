#pragma once
// The ad façade every screen calls. Lives across scenes.
#include "platform/engine.h"
#include "platform/registry.h"

namespace prowl {

class AdsPluginScript : public Component {
 public:
  // The façade of the running game; callers check it before use.
  static Ref<AdsPluginScript> Instance;

  // Interstitials asked for so far; the network side listens on the event.
  int interstitialRequests = 0;
  Event onInterstitialRequested;

  void ShowInterstitial();

  void Awake() override;

  static void RegisterStatics(Registry& registry);
};

}  // namespace prowl
