/*
 * Requests a native ad and copies its texts and textures into the panel's widgets. RequestNativeAd
 * starts a load whose callbacks lead back to the two handlers; a successful load stores the ad,
 * raises unifiedNativeAdLoaded and goes straight on to ShowNativeAd, which lowers the flag again.
 * OnEnable reads that flag to decide whether to ask for another ad. Widgets that content left
 * unbound are skipped.
 */
#include "ads/NativeAdsScript.h"

#include "ads/MedaitionSetting.h"
#include "platform/app.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace prowl {

namespace {

void SetText(const Ref<Text>& label, const std::string& value) {
  if (label) label->text = value;
}

void SetTexture(const Ref<RawImage>& image, const std::string& texture) {
  if (image) image->texture = texture;
}

// Gives null for an unbound widget, so no reference is formed through a null component.
GameObject* ObjectOf(Component* c) { return c ? &c->gameObject() : nullptr; }

}  // namespace

void NativeAdsScript::Awake() { RequestNativeAd(); }

void NativeAdsScript::OnEnable() {
  // ShowNativeAd clears the flag, so a panel that has already shown its ad requests a fresh one at
  // the next enabling.
  if (!unifiedNativeAdLoaded) RequestNativeAd();
}

void NativeAdsScript::RequestNativeAd() {
  ads::AdLoader loader(MedaitionSetting::networkNativeAdId);
  // The answer may come after the panel is gone, so the callbacks hold a Ref and test it instead
  // of capturing this.
  Ref<NativeAdsScript> self = this;
  loader.OnNativeAdLoaded = [self](std::shared_ptr<ads::NativeAd> loaded) {
    if (NativeAdsScript* panel = self.Get()) panel->HandleNativeAdLoaded(std::move(loaded));
  };
  loader.OnAdFailedToLoad = [self](const ads::AdError& error) {
    if (NativeAdsScript* panel = self.Get()) panel->HandleNativeAdFailedToLoad(error);
  };
  loader.LoadAd(ads::AdRequest{});
}

void NativeAdsScript::HandleNativeAdLoaded(std::shared_ptr<ads::NativeAd> loaded) {
  Log::Info("****************Native Ad  ----   loaded***********");
  nativeAd = std::move(loaded);
  // Must be set before ShowNativeAd, which returns at once while the flag is false; a null ad
  // leaves it false.
  unifiedNativeAdLoaded = nativeAd != nullptr;
  ShowNativeAd();
  if (CanvasGroup* own = GetComponent<CanvasGroup>()) own->SetAlpha(1);
}

void NativeAdsScript::HandleNativeAdFailedToLoad(const ads::AdError& error) {
  // No retry: the next enabling of the panel asks again.
  Log::Info("Native ad failed to load: " + error.message);
}

void NativeAdsScript::ShowNativeAd() {
  if (!unifiedNativeAdLoaded || !nativeAd) return;
  // Uses up the loaded ad: a second call does nothing until another load raises the flag.
  unifiedNativeAdLoaded = false;
  if (nativeAdIconImage) nativeAdIconImage->gameObject().SetActive(true);
  SetText(nativeAdHeadingText, nativeAd->GetHeadlineText());
  SetText(nativeAdAdvertiserText, nativeAd->GetAdvertiserText());
  SetText(nativeAdStoreText, nativeAd->GetStore());
  SetText(nativeAdBodyText, nativeAd->GetBodyText());
  SetTexture(nativeAdIconImage, nativeAd->GetIconTexture());
  if (nativeAdCanvas) nativeAdCanvas->SetAlpha(1);
  SetTexture(nativeAdChoicesAdImage, nativeAd->GetAdChoicesLogoTexture());
  // The SDK counts impressions and clicks on these objects.
  nativeAd->RegisterIconImageGameObject(ObjectOf(nativeAdIconImage.Get()));
  nativeAd->RegisterAdChoicesLogoGameObject(ObjectOf(nativeAdChoicesAdImage.Get()));
  nativeAd->RegisterHeadlineTextGameObject(ObjectOf(nativeAdHeadingText.Get()));
  nativeAd->RegisterBodyTextGameObject(ObjectOf(nativeAdBodyText.Get()));
}

void NativeAdsScript::Register(Registry& registry) {
  registry.Component<NativeAdsScript>("NativeAdsScript")
      .Field("nativeAdCanvas", &NativeAdsScript::nativeAdCanvas)
      .Field("nativeAdIconImage", &NativeAdsScript::nativeAdIconImage)
      .Field("nativeAdChoicesAdImage", &NativeAdsScript::nativeAdChoicesAdImage)
      .Field("nativeAdHeadingText", &NativeAdsScript::nativeAdHeadingText)
      .Field("nativeAdAdvertiserText", &NativeAdsScript::nativeAdAdvertiserText)
      .Field("nativeAdStoreText", &NativeAdsScript::nativeAdStoreText)
      .Field("nativeAdBodyText", &NativeAdsScript::nativeAdBodyText)
      .Op("RequestNativeAd", &NativeAdsScript::RequestNativeAd)
      .Op("ShowNativeAd", &NativeAdsScript::ShowNativeAd);
}

}  // namespace prowl
