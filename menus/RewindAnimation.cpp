/*
 * Caches the first child's tween and its duration at start; an OK press then plays that tween
 * backwards and hides this object once that many seconds have passed.
 */
#include "menus/RewindAnimation.h"

#include "platform/registry.h"
#include "platform/tween.h"

namespace prowl {

void RewindAnimation::Start() {
  if (Transform* first = transform().GetChild(0)) rewindTween = first->gameObject().GetComponent<TweenAnimation>();
  // With no child or no tween the length is 0, so OK still hides the object, after a zero-second
  // wait.
  length = rewindTween ? rewindTween->duration : 0.0f;
}

void RewindAnimation::OkButtonFun() {
  if (TweenAnimation* t = rewindTween) t->DOPlayBackwards();
  StartSequence(waitforDisable());
}

Sequence RewindAnimation::waitforDisable() {
  co_await WaitSeconds{length};
  gameObject().SetActive(false);
}

void RewindAnimation::Register(Registry& registry) {
  registry.Component<RewindAnimation>("RewindAnimation")
      .Field("playSound", &RewindAnimation::playSound)
      .Op("OkButtonFun", &RewindAnimation::OkButtonFun);
}

}  // namespace prowl
