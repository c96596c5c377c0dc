#pragma once
// A roaming creature that flees the tiger or, as an attacker, turns on it
// and strikes it through the tiger's vitality (PlayerTrigger).
#include "wildlife/RoamingCreature.h"

namespace prowl {

class BoxCollider;
class PlayerTrigger;

class NavmeshMovement : public RoamingCreature {
 public:
  enum class EnemyType : int32_t { Runnig = 0, Attacking = 1 };

  static constexpr float kAttackRange = 5;
  static constexpr float kWindUpSeconds = 2;
  static constexpr float kRecoverSeconds = 5;
  static constexpr Vector3 kCorpseSize{0.55f, 0.7f, 1.0f};
  static constexpr Vector3 kCorpseCenter{1.0f, 0.4f, 0.0f};

  EnemyType enemytype = EnemyType::Runnig;
  Ref<BoxCollider> box;
  Ref<PlayerTrigger> playertrigger;
  Ref<GameObject> target;
  bool canAttack = true;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  // Bound in content to the strike moment of the attack clip.
  void GiveDamage();
  void Attacking(GameObject& target);
  void DoAttackAnimation();

  static void Register(Registry& registry);

 protected:
  void OnLethalHit() override;
  void ShapeCorpse() override;

 private:
  Sequence waitforAttack();
};

}  // namespace prowl
