#include "ads/RegisterAds.h"

#include "ads/AdNetworkManager.h"
#include "ads/AdsPluginScript.h"
#include "ads/LinkText.h"
#include "ads/MedaitionSetting.h"
#include "ads/NativeAdsScript.h"
#include "ads/OnEnableDisableScript.h"
#include "platform/registry.h"

namespace prowl {

void RegisterAds(Registry& registry) {
  MedaitionSetting::Register(registry);
  AdNetworkManager::Register(registry);
  AdsPluginScript::Register(registry);
  LinkText::Register(registry);
  OnEnableDisableScript::Register(registry);
  NativeAdsScript::Register(registry);
}

}  // namespace prowl
