#include "engine/ads_sdk/AdsSdkSystem.h"
#include "engine/core/Engine.h"

namespace prowl {

void RegisterAdsSdkKind(Engine& engine) {
  auto& sys = engine.AddSystem(std::make_unique<ads::AdsSdkSystem>());
  if (!engine.options().contentDir.empty()) sys.LoadSettings(engine.options().contentDir / "ads.json");
}

}  // namespace prowl
