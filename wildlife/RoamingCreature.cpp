/*
 * Moves a creature between random navmesh points and takes it through delayed hits to a corpse.
 * StartUp stores the agent's walk speed and acceleration; checkState zeroes both on arrival and
 * starts wait(), which restores them and picks the next point. Flee cancels that pause. Hits run
 * as independent sequences, and the first lethal one sets dead, disables the agent and starts the
 * death sequence, which ends in the subclass's ShapeCorpse.
 */
#include "wildlife/RoamingCreature.h"

#include <string>

#include "levelplay/HealthBarScript.h"
#include "platform/animation.h"
#include "platform/app.h"
#include "platform/navigation.h"
#include "platform/text.h"

namespace prowl {

Vector3 RoamingCreature::NavmeshLocation(float r) {
  // A uniform point in the unit ball, by rejection (seeded, so runs repeat).
  Vector3 p;
  // The ball fills about 52% of the cube, so this takes about two draws on average.
  do {
    p = {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
  } while (p.sqrMagnitude() > 1.0f);
  const Vector3 around = p * r + transform().position();
  NavMeshHit hit;
  if (NavMesh::SamplePosition(around, hit, r, kWalkableMask)) return hit.position;
  return Vector3::zero();
}

void RoamingCreature::SetSpeedParameter(float value) {
  if (Animator* a = anim.Get()) a->SetFloat(animspeed, value);
}

float RoamingCreature::SpeedParameter() const {
  const Animator* a = anim.Get();
  return a ? a->GetFloat(animspeed) : 0.0f;
}

void RoamingCreature::StartUp() {
  healthbar = GetComponentInChildren<HealthBarScript>();
  anim = GetComponentInChildren<Animator>();
  animspeed = Animator::StringToHash("speed");
  SetSpeedParameter(0.5f);
  agent = GetComponent<NavMeshAgent>();
  if (NavMeshAgent* a = agent.Get()) {
    a->SetDestination(NavmeshLocation(radius));
    agentSpeed = a->speed;
    agentacce = a->acceleration;
  }
  currenthealth = maxhealth;
  if (HealthBarScript* bar = healthbar.Get()) bar->SetMaxHealth(maxhealth);
}

void RoamingCreature::Update() { checkState(); }

void RoamingCreature::checkState() {
  // A pausing creature has nothing to test: its own flags first, so it
  // does not reach for the agent.
  if (dead || isReached) return;
  NavMeshAgent* a = agent.Get();
  // The test is strict: with a stopping distance of 1, a remaining distance of exactly 1 is not
  // yet an arrival.
  if (!a || !(a->stoppingDistance > a->remainingDistance())) return;
  isReached = true;
  SetSpeedParameter(0);
  a->speed = 0;
  a->acceleration = 0;
  running = false;
  CancelWait();
  waitHandle_ = StartSequence(wait());
}

Sequence RoamingCreature::wait() {
  co_await WaitSeconds{kPauseSeconds};
  NavMeshAgent* a = agent.Get();
  // The value is 0 after an arrival, or 0.5 if the tiger left during the pause; both pass and
  // regain walk speed.
  if (SpeedParameter() <= 0.5f && !running && a) {
    a->speed = agentSpeed;
    a->acceleration = agentacce;
    SetSpeedParameter(0.5f);
  }
  // A death during the pause does not cancel it, so the agent may be disabled by now.
  if (a && a->isActiveAndEnabled()) a->SetDestination(NavmeshLocation(radius));
  isReached = false;
}

void RoamingCreature::CancelWait() {
  if (waitHandle_) StopSequence(waitHandle_);
  waitHandle_ = {};
}

void RoamingCreature::Flee() {
  running = true;
  NavMeshAgent* a = agent.Get();
  if (a) a->SetDestination(NavmeshLocation(radius));
  // Built from the stored walk speed, so repeated flights do not add up: 1 + 2 gives 3 each time.
  if (a) a->speed = runningSpeed + agentSpeed;
  SetSpeedParameter(1);
  if (a) a->acceleration = agentacce + kFleeAcceleration;
  CancelWait();
  isReached = false;
}

void RoamingCreature::SimpleDamage(int i) { StartSequence(waitfordamage(i == 1 ? damage : 2 * damage)); }

Sequence RoamingCreature::waitfordamage(int amount) {
  if (Animator* a = anim.Get()) a->SetTrigger("hit");
  co_await WaitSeconds{kHitDelaySeconds};
  currenthealth -= amount;
  if (HealthBarScript* bar = healthbar.Get()) bar->SetHealth(currenthealth);
  // Hits still pending at death subtract as well, but only the first lethal one may start the
  // death sequence.
  if (currenthealth <= 0 && !dead) {
    OnLethalHit();
    dead = true;
    currenthealth = 0;
    if (NavMeshAgent* a = agent.Get()) {
      a->speed = 0;
      a->SetEnabled(false);
    }
    StartSequence(waitfordeath());
  }
}

Sequence RoamingCreature::waitfordeath() {
  Animator* a = anim.Get();
  if (a) a->SetTrigger("death");
  if (HealthBarScript* bar = healthbar.Get()) bar->gameObject().SetActive(false);
  // The clip playing now; a creature with no animator (or nothing playing)
  // reads 0 and goes straight to the corpse after the extra 0.7 s.
  const float length = a ? a->GetCurrentAnimatorStateInfo(0).length : 0.0f;
  Log::Info("Animation time" + FloatText(length));
  co_await WaitSeconds{length + kDeathExtraSeconds};
  ShapeCorpse();
}

}  // namespace prowl
