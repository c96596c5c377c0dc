/*
 * Registers AdsPluginScript with the registry, its statics before the type itself.
 */
#include "ads/RegisterAds.h"

#include "ads/AdsPluginScript.h"
#include "platform/registry.h"

namespace prowl {

void RegisterAds(Registry& registry) {
  AdsPluginScript::RegisterStatics(registry);
  AdsPluginScript::Register(registry);
}

}  // namespace prowl
