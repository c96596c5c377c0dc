#pragma once
// What the game's two navmesh creatures share: wandering between random
// points with a pause, fleeing, delayed hits and a timed death that leaves a
// corpse. NavmeshMovement adds the attack on the tiger; AttackingEnemy only
// flees.
#include "platform/engine.h"
#include "platform/registry.h"
#include "platform/timing.h"

namespace prowl {

class Animator;
class HealthBarScript;
class NavMeshAgent;
class Registry;

class RoamingCreature : public Component {
 public:
  // --- Fields shared by both creatures (content and state) ---
  // What every frame's checkState reads comes first, on the component's
  // second line with its flags.
  Ref<NavMeshAgent> agent;
  bool dead = false;
  bool isReached = false;
  bool running = false;
  Ref<HealthBarScript> healthbar;
  float runningSpeed = 1;
  int maxhealth = 0;
  int damage = 0;
  Ref<Animator> anim;
  float radius = 0;
  float agentSpeed = 0;
  float agentacce = 0;
  int animspeed = 0;
  int currenthealth = 0;

  static constexpr float kPauseSeconds = 3;
  static constexpr float kHitDelaySeconds = 0.7f;
  static constexpr float kDeathExtraSeconds = 0.7f;
  static constexpr float kFleeAcceleration = 10;
  static constexpr int kWalkableMask = 1;

  // A random point of the mesh within radius of the creature, or the world
  // origin when the mesh has none there.
  Vector3 NavmeshLocation(float radius);
  // `damage` for 1, twice that for anything else, 0.7 s after the hit.
  void SimpleDamage(int i);

  void Update() override;

  // Adds the shared fields and operations to a creature type's entry.
  template <class T, class B>
  static void RegisterShared(B& builder);

 protected:
  // The shared start-up (everything but resetting `dead`).
  void StartUp();
  void Flee();
  void checkState();
  Sequence wait();
  Sequence waitfordamage(int amount);
  Sequence waitfordeath();
  void CancelWait();
  void SetSpeedParameter(float value);
  float SpeedParameter() const;
  // The corpse's body collider, once the death clip has played.
  virtual void ShapeCorpse() = 0;
  // At the lethal hit, before the death sequence.
  virtual void OnLethalHit() {}

  SequenceHandle waitHandle_;
};

template <class T, class B>
void RoamingCreature::RegisterShared(B& b) {
  b.Field("healthbar", &RoamingCreature::healthbar);
  b.Field("runningSpeed", &RoamingCreature::runningSpeed);
  b.Field("dead", &RoamingCreature::dead);
  b.Field("maxhealth", &RoamingCreature::maxhealth);
  b.Field("damage", &RoamingCreature::damage);
  b.Field("agent", &RoamingCreature::agent);
  b.Field("anim", &RoamingCreature::anim);
  b.Field("radius", &RoamingCreature::radius);
  b.Field("isReached", &RoamingCreature::isReached);
  b.Field("running", &RoamingCreature::running);
  b.Field("agentSpeed", &RoamingCreature::agentSpeed);
  b.Field("agentacce", &RoamingCreature::agentacce);
  b.Field("animspeed", &RoamingCreature::animspeed);
  b.Field("currenthealth", &RoamingCreature::currenthealth);
  b.Op("SimpleDamage", static_cast<void (T::*)(int)>(&RoamingCreature::SimpleDamage));
  b.template ReadAhead<&RoamingCreature::agent>();  // checkState's every frame
}

}  // namespace prowl
