#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "platform/animation.h"

namespace prowl {

void RegisterAnimationKind(Engine& engine) {
  Registry& r = engine.registry();
  r.Enum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", AnimatorUpdateMode::Normal},
                                                    {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
  using Name = const std::string&;
  r.Component<Animator>("Animator")
      .Field("controller", &Animator::controller, &AnimatorSystem::CheckForContent)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Op("SetTrigger", static_cast<void (Animator::*)(Name)>(&Animator::SetTrigger))
      .Op("ResetTrigger", static_cast<void (Animator::*)(Name)>(&Animator::ResetTrigger))
      .AssetOp("SetController", &Animator::SetController, AssetKind::AnimatorController);
  AnimatorSystem& system = engine.AddSystem(std::make_unique<AnimatorSystem>(engine.options().contentDir));
  r.SetAssetCheck(AssetKind::AnimatorController, [&system](const std::string& name) { return system.CheckAsset(name); });
}

}  // namespace prowl
