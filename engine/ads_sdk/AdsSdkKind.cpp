#include "engine/ads_sdk/AdsSdkSystem.h"
#include "engine/core/Engine.h"

namespace prowl {

void RegisterAdsSdkKind(Engine& engine) {
  auto& sys = engine.AddSystem(std::make_unique<ads::AdsSdkSystem>());
  if (!engine.options().contentDir.empty()) sys.LoadSettings(engine.options().contentDir / "ads.json");
  using ads::ScreenOrientation;
  engine.registry().Enum<ScreenOrientation>("ScreenOrientation",
                                            {{"Portrait", ScreenOrientation::Portrait},
                                             {"LandscapeLeft", ScreenOrientation::LandscapeLeft},
                                             {"LandscapeRight", ScreenOrientation::LandscapeRight},
                                             {"AutoRotation", ScreenOrientation::AutoRotation}});
}

}  // namespace prowl
