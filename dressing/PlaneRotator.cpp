/*
 * Turns the object each frame by speed times the unscaled frame time: 10 over 0.5 s gives 5
 * degrees.
 */
#include "dressing/PlaneRotator.h"

#include "platform/registry.h"
#include "platform/timing.h"

namespace prowl {

void PlaneRotator::Update() { transform().Rotate(Vector3::up() * (speed * Time::unscaledDeltaTime())); }

void PlaneRotator::Register(Registry& registry) {
  registry.Component<PlaneRotator>("PlaneRotator").Field("speed", &PlaneRotator::speed);
}

}  // namespace prowl
