/*
 * Sends the tiger running to a target along the navmesh. Start takes the agent and animator from
 * the player object, and StartRuning uses them to set speed, stopping distance and destination.
 * Update then only watches the distance left.
 */
#include "levelplay/TigerMovementCutScene.h"

#include "platform/animation.h"
#include "platform/app.h"
#include "platform/navigation.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace prowl {

// With no player set, both references keep whatever the content assigned.
void TigerMovementCutScene::Start() {
  if (GameObject* p = player.Get()) {
    agent = p->GetComponent<NavMeshAgent>();
    anim = p->GetComponentInChildren<Animator>();
  }
}

void TigerMovementCutScene::StartRuning() {
  // The cutscene may call this as it wakes, before Start has run.
  if (!agent || !anim) Start();
  // Set before the agent check, so the run animation plays even when the tiger has no agent to
  // move it.
  if (Animator* a = anim.Get()) a->SetBool("Run", true);
  NavMeshAgent* a = agent.Get();
  if (!a) {
    Log::Warning("TigerMovementCutScene on \"" + gameObject().name() + "\": the tiger has no NavMeshAgent");
    return;
  }
  a->speed = kRunSpeed;
  a->stoppingDistance = kStoppingDistance;
  // Enabled before the destination: a disabled agent takes no destination.
  a->SetEnabled(true);
  if (GameObject* t = target.Get()) a->SetDestination(t->transform().position());
}

void TigerMovementCutScene::Update() {
  NavMeshAgent* a = agent.Get();
  if (!a || !a->isActiveAndEnabled()) return;
  const float remaining = a->remainingDistance();
  // Logs on every frame spent inside the stopping distance: with 1, a remaining 0.6 is logged and
  // exactly 1 is not.
  if (remaining < a->stoppingDistance) Log::Info(FloatText(remaining));
}

void TigerMovementCutScene::Register(Registry& registry) {
  registry.Component<TigerMovementCutScene>("TigerMovementCutScene")
      .Field("player", &TigerMovementCutScene::player)
      .Field("anim", &TigerMovementCutScene::anim)
      .Field("target", &TigerMovementCutScene::target)
      .Field("agent", &TigerMovementCutScene::agent)
      .Op("StartRuning", &TigerMovementCutScene::StartRuning);
}

}  // namespace prowl
