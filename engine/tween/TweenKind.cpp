/*
 * Makes tweening known to the engine by registering its enums and the TweenAnimation component by
 * name, then adding the TweenSystem. Each string is the name the Registry is given for a value,
 * field or operation; it is separate from the C++ name, so renaming a member in code does not
 * change it. The enums are registered before the component whose fields use them.
 */
#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "platform/registry.h"
#include "platform/tween.h"

namespace prowl {

void RegisterTweenTypes(Registry& r) {
  // Each name here has a case in Evaluate. A new curve needs both, because Evaluate treats a value
  // without a case as linear.
  r.Enum<Ease>("Ease", {{"Linear", Ease::Linear},         {"InSine", Ease::InSine},
                        {"OutSine", Ease::OutSine},       {"InOutSine", Ease::InOutSine},
                        {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
                        {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},
                        {"OutCubic", Ease::OutCubic},     {"InOutCubic", Ease::InOutCubic},
                        {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},
                        {"InOutQuart", Ease::InOutQuart}, {"InBack", Ease::InBack},
                        {"OutBack", Ease::OutBack},       {"InOutBack", Ease::InOutBack},
                        {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},
                        {"InOutExpo", Ease::InOutExpo},   {"InBounce", Ease::InBounce},
                        {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce},
                        {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic}});
  r.Enum<LoopType>("LoopType",
                   {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
  // None has no character set in RevealText, so the part not yet revealed keeps showing the old
  // text; the other modes fill it with random characters from their set.
  r.Enum<ScrambleMode>("ScrambleMode", {{"None", ScrambleMode::None},
                                        {"All", ScrambleMode::All},
                                        {"Uppercase", ScrambleMode::Uppercase},
                                        {"Lowercase", ScrambleMode::Lowercase},
                                        {"Numerals", ScrambleMode::Numerals}});
  // The type decides which end value field counts: the three move and scale types and LocalRotate
  // read endValueV3, Fade, FillAmount and Value read endValueFloat, and Color and Text read their
  // own. A new type also needs a case in Build and in TypeName.
  r.Enum<TweenAnimationType>("TweenAnimationType", {{"Move", TweenAnimationType::Move},
                                                    {"LocalMove", TweenAnimationType::LocalMove},
                                                    {"Scale", TweenAnimationType::Scale},
                                                    {"LocalRotate", TweenAnimationType::LocalRotate},
                                                    {"Fade", TweenAnimationType::Fade},
                                                    {"FillAmount", TweenAnimationType::FillAmount},
                                                    {"Value", TweenAnimationType::Value},
                                                    {"Color", TweenAnimationType::Color},
                                                    {"Text", TweenAnimationType::Text}});

  using A = TweenAnimation;
  // Only settings, events and the target are listed. The stored start values, created_ and
  // reachedEnd_ are run-time state that Build, Ensure and the completion callback fill in. Some
  // fields matter to certain types alone: scrambleMode to Text, and snapping to Move, LocalMove,
  // Scale and Value.
  r.Component<A>("TweenAnimation")
      .Field("id", &A::id)
      .Field("animationType", &A::animationType)
      .Field("endValueFloat", &A::endValueFloat)
      .Field("endValueV3", &A::endValueV3)
      .Field("endValueColor", &A::endValueColor)
      .Field("endValueString", &A::endValueString)
      .Field("scrambleMode", &A::scrambleMode)
      .Field("duration", &A::duration)
      .Field("delay", &A::delay)
      .Field("ease", &A::ease)
      .Field("loops", &A::loops)
      .Field("loopType", &A::loopType)
      .Field("isRelative", &A::isRelative)
      .Field("isFrom", &A::isFrom)
      .Field("isIndependentUpdate", &A::isIndependentUpdate)
      .Field("snapping", &A::snapping)
      .Field("autoPlay", &A::autoPlay)
      .Field("autoKill", &A::autoKill)
      .Field("onComplete", &A::onComplete)
      .Field("onRewind", &A::onRewind)
      .Field("targetObject", &A::targetObject)
      .Op("DOPlay", &A::DOPlay)
      .Op("DOPlayForward", &A::DOPlayForward)
      .Op("DOPlayBackwards", &A::DOPlayBackwards)
      .Op("DORestart", &A::DORestart)
      .Op("DORewind", &A::DORewind)
      .Op("DOPause", &A::DOPause)
      .Op("DOComplete", &A::DOComplete)
      .Op("DOKill", &A::DOKill);
}

// RegisterTweenTypes needs just a Registry, so the types can also be registered without adding the
// system.
void RegisterTweenKind(Engine& engine) {
  RegisterTweenTypes(engine.registry());
  // Ownership passes to the engine; the tween code reaches the system through TweenSystem::Find
  // and handles a null result.
  engine.AddSystem(std::make_unique<TweenSystem>());
}

}  // namespace prowl
