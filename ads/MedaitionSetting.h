#pragma once
// The ad unit ids of the game, as static settings read by the ad network
// manager and the native ad panel. The ids are deployment settings: the
// start scene carries this component with the ids in its content, and its
// creation fills the statics, which then outlive the scene. Nothing in code
// names an id; an empty list or id makes every load of that kind fail.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace prowl {

class Registry;

class MedaitionSetting : public Component {
 public:
  // Three ids per kind, tried in rotation; the three rewarded entries are
  // one and the same id.
  static std::vector<std::string> networkAppOpenAdId;
  static std::vector<std::string> networkBannerAdId;
  static std::vector<std::string> networkIntertetitalAdId;
  static std::vector<std::string> networkRewardedAdId;
  static std::string networkRectangleAdId;
  static std::string networkNativeAdId;

  // The id at index of a rotation list; empty when the list is.
  static std::string UnitAt(const std::vector<std::string>& ids, int index);
  // index + 1 modulo the list length (0 for an empty list).
  static int Next(const std::vector<std::string>& ids, int index);

  // --- Content: copied into the statics at creation ---
  std::vector<std::string> appOpenAdIds;
  std::vector<std::string> bannerAdIds;
  std::vector<std::string> interstitialAdIds;
  std::vector<std::string> rewardedAdIds;
  std::string rectangleAdId;
  std::string nativeAdId;

  void Awake() override;

  static void Register(Registry& registry);
};

}  // namespace prowl
