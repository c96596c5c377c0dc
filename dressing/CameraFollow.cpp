/*
 * Each physics step moves the camera part of the way towards its target plus offset, then turns it
 * to face the target. With no target it stays as it is.
 */
#include "dressing/CameraFollow.h"

#include "platform/registry.h"
#include "platform/timing.h"

namespace prowl {

void CameraFollow::FixedUpdate() {
  GameObject* t = target.Get();
  if (!t) return;
  const Vector3 goal = t->transform().position() + offset;
  const Vector3 current = transform().position();
  // The clamp stops a high speed or a long step from overshooting: 0.125 over 0.02 s covers 0.0025
  // of the gap, and a product above 1 lands exactly on the goal.
  const float step = Mathf::Clamp01(somoothSpeed * Time::deltaTime());
  transform().SetPosition(current + (goal - current) * step);
  transform().LookAt(t->transform().position());
}

void CameraFollow::Register(Registry& registry) {
  registry.Component<CameraFollow>("CameraFollow")
      .Field("target", &CameraFollow::target)
      .Field("offset", &CameraFollow::offset)
      .Field("somoothSpeed", &CameraFollow::somoothSpeed);
  registry.Component<CameraFollow1, CameraFollow>("CameraFollow1");
}

}  // namespace prowl
