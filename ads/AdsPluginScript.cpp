#include "ads/AdsPluginScript.h"

#include "platform/app.h"

namespace prowl {

Ref<AdsPluginScript> AdsPluginScript::Instance;

void AdsPluginScript::Awake() { Instance = this; }

void AdsPluginScript::ShowInterstitial() {
  ++interstitialRequests;
  onInterstitialRequested.Invoke();
}

void AdsPluginScript::RegisterStatics() {
  RegisterStaticReset([] { Instance = nullptr; });
}

}  // namespace prowl
