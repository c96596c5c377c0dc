/*
 * Start can launch a tween towards the target and begins a once-a-second count; Update handles the
 * two frame-by-frame ways of moving. The tween is given the target's position at start, while
 * Update reads it anew each frame and so follows a moving target.
 */
#include "dressing/testcollision.h"

#include <string>

#include "platform/registry.h"
#include "platform/timing.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace prowl {

void testcollision::Start() {
  if (GameObject* t = target.Get(); t && useTween)
    Tweens::Move(transform(), t->transform().position(), tweenDuration).SetTarget(gameObject());
  InvokeRepeating("CountUp", 1, 1);
}

void testcollision::Update() {
  GameObject* t = target.Get();
  if (!t) return;
  const Vector3 goal = t->transform().position();
  const Vector3 here = transform().position();
  // Interpolation wins when both switches are on.
  if (useLerp) {
    transform().SetPosition(Vector3::Lerp(here, goal, speed * Time::deltaTime()));
  } else if (useMoveTowards) {
    const Vector3 to = goal - here;
    const float distance = to.magnitude();
    const float step = speed * Time::deltaTime();
    // Within one step it lands on the goal instead of overshooting. At speed 20 over 0.02 s the
    // step is 0.4: from 2 away it covers a fifth of the gap, from 0.3 away it arrives. The zero
    // test keeps the division from seeing a distance of 0.
    transform().SetPosition(distance <= step || distance == 0 ? goal : here + to * (step / distance));
  }
}

void testcollision::CountUp() {
  // Starting from 0, calls one to eight raise the count, and the ninth cancels the timer.
  if (count >= kMaxCount) {
    CancelInvoke("CountUp");
    return;
  }
  ++count;
  if (Text* l = label.Get()) l->SetText(std::to_string(count));
}

void testcollision::Register(Registry& registry) {
  registry.Component<testcollision>("testcollision")
      .Field("target", &testcollision::target)
      .Field("useTween", &testcollision::useTween)
      .Field("useLerp", &testcollision::useLerp)
      .Field("useMoveTowards", &testcollision::useMoveTowards)
      .Field("speed", &testcollision::speed)
      .Field("tweenDuration", &testcollision::tweenDuration)
      .Field("label", &testcollision::label)
      .Op("CountUp", &testcollision::CountUp);
}

}  // namespace prowl
