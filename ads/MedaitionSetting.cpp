/*
 * Keeps the ad unit ids in statics and picks from them in rotation. Awake copies the component's
 * content into the statics, so it must run before an ad is requested; UnitAt then reads an id and
 * Next steps to the following one.
 */
#include "ads/MedaitionSetting.h"

#include "platform/registry.h"

namespace prowl {

std::vector<std::string> MedaitionSetting::networkAppOpenAdId;
std::vector<std::string> MedaitionSetting::networkBannerAdId;
std::vector<std::string> MedaitionSetting::networkIntertetitalAdId;
std::vector<std::string> MedaitionSetting::networkRewardedAdId;
std::string MedaitionSetting::networkRectangleAdId;
std::string MedaitionSetting::networkNativeAdId;

std::string MedaitionSetting::UnitAt(const std::vector<std::string>& ids, int index) {
  if (ids.empty()) return {};
  const int n = static_cast<int>(ids.size());
  // The double modulo keeps negative indices in range, as % keeps the sign in C++: with three ids,
  // -1 gives -1, then 2; 7 gives 1.
  return ids[static_cast<size_t>(((index % n) + n) % n)];
}

int MedaitionSetting::Next(const std::vector<std::string>& ids, int index) {
  if (ids.empty()) return 0;
  const int n = static_cast<int>(ids.size());
  return (((index + 1) % n) + n) % n;
}

// Overwrites all the statics, so the component created last decides the ids, even where its lists
// are empty.
void MedaitionSetting::Awake() {
  networkAppOpenAdId = appOpenAdIds;
  networkBannerAdId = bannerAdIds;
  networkIntertetitalAdId = interstitialAdIds;
  networkRewardedAdId = rewardedAdIds;
  networkRectangleAdId = rectangleAdId;
  networkNativeAdId = nativeAdId;
}

void MedaitionSetting::Register(Registry& registry) {
  // Content names the lists as the statics they fill.
  registry.Component<MedaitionSetting>("MedaitionSetting")
      .Field("networkAppOpenAdId", &MedaitionSetting::appOpenAdIds)
      .Field("networkBannerAdId", &MedaitionSetting::bannerAdIds)
      .Field("networkIntertetitalAdId", &MedaitionSetting::interstitialAdIds)
      .Field("networkRewardedAdId", &MedaitionSetting::rewardedAdIds)
      .Field("networkRectangleAdId", &MedaitionSetting::rectangleAdId)
      .Field("networkNativeAdId", &MedaitionSetting::nativeAdId);
  // The statics outlive the component, so without this reset old ids would carry over.
  registry.AddStaticReset([] {
    networkAppOpenAdId.clear();
    networkBannerAdId.clear();
    networkIntertetitalAdId.clear();
    networkRewardedAdId.clear();
    networkRectangleAdId.clear();
    networkNativeAdId.clear();
  });
}

}  // namespace prowl
