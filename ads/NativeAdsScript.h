#pragma once
// Fills a panel with a native ad: icon, ad-choices logo, headline,
// advertiser, store and body. It loads the ad itself with the native unit id
// of MedaitionSetting, not through the façade. The SDK delivers native ad
// events on the main thread.
#include <memory>
#include <string>

#include "platform/ads_sdk.h"
#include "platform/engine.h"

namespace prowl {

class CanvasGroup;
class RawImage;
class Registry;
class Text;

class NativeAdsScript : public Component {
 public:
  // --- Content ---
  Ref<CanvasGroup> nativeAdCanvas;  // its alpha goes to 1 when an ad shows
  Ref<RawImage> nativeAdIconImage;  // its object is activated when an ad shows
  Ref<RawImage> nativeAdChoicesAdImage;
  Ref<Text> nativeAdHeadingText;
  Ref<Text> nativeAdAdvertiserText;
  Ref<Text> nativeAdStoreText;
  Ref<Text> nativeAdBodyText;

  std::shared_ptr<ads::NativeAd> nativeAd;  // the last loaded ad
  bool unifiedNativeAdLoaded = false;       // a loaded ad waits to be shown

  void RequestNativeAd();
  void ShowNativeAd();
  void HandleNativeAdLoaded(std::shared_ptr<ads::NativeAd> loaded);
  void HandleNativeAdFailedToLoad(const ads::AdError& error);

  // Creation and every enabling ask for an ad (so two requests go out when
  // the panel first becomes active); disabling does nothing.
  void Awake() override;
  void OnEnable() override;

  static void Register(Registry& registry);
};

}  // namespace prowl
