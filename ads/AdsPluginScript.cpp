#include "ads/AdsPluginScript.h"

#include "platform/registry.h"

namespace prowl {

Ref<AdsPluginScript> AdsPluginScript::Instance;

void AdsPluginScript::Awake() { Instance = this; }

void AdsPluginScript::ShowInterstitial() {
  ++interstitialRequests;
  onInterstitialRequested.Invoke();
}

void AdsPluginScript::RegisterStatics(Registry& registry) {
  registry.AddStaticReset([] { Instance = nullptr; });
}

}  // namespace prowl
