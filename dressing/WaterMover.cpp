/*
 * Start sets up a repeating call to "Animate", the name that Register binds to the method, and
 * each call moves the texture offset by one step.
 */
#include "dressing/WaterMover.h"

#include "platform/registry.h"
#include "platform/rendering.h"

namespace prowl {

void WaterMover::Start() {
  if (!mat) mat = GetComponent<Renderer>();
  InvokeRepeating("Animate", kPeriod, kPeriod);
}

void WaterMover::Animate() {
  Renderer* r = mat.Get();
  if (!r) return;
  Vector2 offset = r->textureOffset;
  if (offset.y < kWrap) offset.y += speed * 0.1f;
  // The wrap sets x back to 0 along with y.
  if (offset.y >= kWrap) offset = {0, 0};
  r->SetTextureOffset(offset);
}

void WaterMover::Register(Registry& registry) {
  registry.Component<WaterMover>("WaterMover")
      .Field("mat", &WaterMover::mat)
      .Field("speed", &WaterMover::speed)
      .Op("Animate", &WaterMover::Animate);
}

}  // namespace prowl
