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
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Op("SetTrigger", static_cast<void (Animator::*)(Name)>(&Animator::SetTrigger))
      .Op("ResetTrigger", static_cast<void (Animator::*)(Name)>(&Animator::ResetTrigger))
      .Op("SetController", &Animator::SetController);
  engine.AddSystem(std::make_unique<AnimatorSystem>(engine.options().contentDir));
}

}  // namespace prowl
