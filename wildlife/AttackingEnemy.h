#pragma once
// A roaming creature that only ever flees: every entry of the tiger into its
// trigger sends it to a fresh random point at flee speed.
#include "wildlife/RoamingCreature.h"

namespace prowl {

class AttackingEnemy : public RoamingCreature {
 public:
  static constexpr Vector3 kCorpseSize{0.6f, 0.75f, 1.28f};
  static constexpr Vector3 kCorpseCenter{1.0f, 0.4f, 0.0f};

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  static void Register(Registry& registry);

 protected:
  void ShapeCorpse() override;
};

}  // namespace prowl
