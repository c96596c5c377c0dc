#pragma once
// A dust puff when a foot's trigger leaves the ground (layer 8).
#include "platform/engine.h"

namespace prowl {

class ParticleSystem;
class Registry;

class FootDust : public Component {
 public:
  static constexpr int kGroundLayer = 8;

  // The first particle effect among this object's children, taken before
  // the first frame.
  Ref<ParticleSystem> dustparticle;

  void Start() override;
  void OnTriggerExit(Collider& other) override;

  static void Register(Registry& registry);
};

}  // namespace prowl
