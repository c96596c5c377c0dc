/*
 * Steers a creature through its NavMeshAgent as a small state machine: it wanders around a home
 * point, pauses, and flees from or chases a target in detection range. Step picks the mode each
 * frame, and one timer serves both the pause length and the interval between re-plans. The factory
 * installed at the end makes one of these per agent that has a NavMeshAgent.
 */
#include "engine/nav/NavCreatureMovement.h"

#include <algorithm>

#include "engine/creature_ai/CreatureAiSystem.h"
#include "platform/animation.h"
#include "platform/app.h"

namespace prowl {

NavCreatureMovement::NavCreatureMovement(CreatureAgent& agent) {
  nav_ = agent.GetComponent<NavMeshAgent>();
  animator_ = agent.GetComponentInChildren<Animator>();
  speedId_ = Animator::StringToHash("speed");
}

// Snaps the point to the navmesh before setting it as destination. False means that nothing was
// found within the radius, which is at least 1, or that the agent refused the destination.
bool NavCreatureMovement::Go(NavMeshAgent& nav, Vector3 point, float searchRadius) {
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(point, hit, std::max(searchRadius, 1.0f), NavMesh::kAllAreas)) return false;
  return nav.SetDestination(hit.position);
}

void NavCreatureMovement::Wander(CreatureAgent& agent, NavMeshAgent& nav) {
  // The point is drawn from a square around home, not around the current position, so the creature
  // does not drift away over time.
  const float r = std::max(agent.wanderRadius, 1.0f);
  Go(nav, home_ + Vector3{Random::Range(-r, r), 0, Random::Range(-r, r)}, r);
  nav.speed = agent.walkSpeed;
  nav.stoppingDistance = 0.5f;
  mode_ = Mode::Wander;
}

void NavCreatureMovement::Step(CreatureAgent& agent, float dt) {
  NavMeshAgent* nav = nav_.Get();
  if (!nav || !nav->isActiveAndEnabled()) return;
  const Vector3 pos = agent.transform().position();
  if (!started_) {
    started_ = true;
    // Home is where the creature stands on the first Step with an enabled agent, not where it was
    // constructed.
    home_ = pos;
    if (Animator* a = animator_.Get()) hasSpeedParameter_ = a->HasParameter("speed");
    Wander(agent, *nav);
  }
  timer_ -= dt;

  GameObject* t = agent.target.Get();
  const bool alert = t && t->activeInHierarchy() &&
                     (t->transform().position() - pos).sqrMagnitude() < agent.detectionRange * agent.detectionRange;
  if (alert) {
    const Vector3 tp = t->transform().position();
    if (agent.reaction == CreatureReaction::Flee) {
      // Entering the mode plans at once, then again each time the timer runs out. The timer is set
      // even if Go fails, so a failed search is not repeated every frame.
      if (mode_ != Mode::Flee || timer_ <= 0) {
        Vector3 away = pos - tp;
        away.y = 0;
        // Standing on the target gives no direction to normalise, so a fixed one is used.
        away = away.sqrMagnitude() > 1e-6f ? away.normalized() : Vector3{1, 0, 0};
        Go(*nav, pos + away * agent.wanderRadius, agent.wanderRadius * 0.5f);
        nav->speed = agent.runSpeed;
        nav->stoppingDistance = 0.5f;
        mode_ = Mode::Flee;
        timer_ = kFleeReplanSeconds;
      }
    } else if (mode_ != Mode::Chase || timer_ <= 0) {
      nav->speed = agent.runSpeed;
      // Stops inside attack range: a range of 2 gives 1.6.
      nav->stoppingDistance = std::max(0.1f, agent.attackRange * 0.8f);
      Go(*nav, tp, agent.attackRange + 2);
      mode_ = Mode::Chase;
      timer_ = kChaseReplanSeconds;
    }
  } else if (mode_ == Mode::Flee || mode_ == Mode::Chase) {
    Wander(agent, *nav);  // calm again: back to walking
  } else if (mode_ == Mode::Wander) {
    if (!nav->pathPending() && !(nav->remainingDistance() > nav->stoppingDistance)) {
      mode_ = Mode::Pause;
      timer_ = Random::Range(kPauseMin, kPauseMax);
    }
  } else if (timer_ <= 0) {
    Wander(agent, *nav);
  }

  if (hasSpeedParameter_)
    if (Animator* a = animator_.Get()) {
      const float pace = agent.runSpeed > 0 ? nav->velocity().magnitude() / agent.runSpeed : 0.0f;
      a->SetFloat(speedId_, std::clamp(pace, 0.0f, 1.0f));
    }
}

void NavCreatureMovement::Stop(CreatureAgent&) {
  if (NavMeshAgent* nav = nav_.Get()) {
    nav->isStopped = true;
    nav->SetEnabled(false);
  }
  if (hasSpeedParameter_)
    if (Animator* a = animator_.Get()) a->SetFloat(speedId_, 0);
}

void InstallNavCreatureMovement(Engine& engine) {
  auto* ai = engine.FindSystem<CreatureAiSystem>();
  if (!ai) return;
  ai->movementFactory = [](CreatureAgent& agent) -> std::unique_ptr<CreatureMovement> {
    if (!agent.GetComponent<NavMeshAgent>()) return nullptr;
    return std::make_unique<NavCreatureMovement>(agent);
  };
}

}  // namespace prowl
