#include "dressing/FootDust.h"

#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/rendering.h"

namespace prowl {

void FootDust::Start() {
  // Children only: an effect on the foot itself is not the dust.
  for (int i = 0; i < transform().childCount() && !dustparticle; ++i)
    dustparticle = transform().GetChild(i)->gameObject().GetComponentInChildren<ParticleSystem>(true);
}

void FootDust::OnTriggerExit(Collider& other) {
  if (other.gameObject().layer() != kGroundLayer) return;
  if (ParticleSystem* dust = dustparticle.Get()) dust->Play();
}

void FootDust::Register(Registry& registry) {
  registry.Component<FootDust>("FootDust").Field("dustparticle", &FootDust::dustparticle);
}

}  // namespace prowl
