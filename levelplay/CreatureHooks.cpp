#include "levelplay/CreatureHooks.h"

#include "levelplay/GameManager.h"
#include "platform/app.h"
#include "platform/creature_ai.h"
#include "platform/minimap.h"
#include "platform/rendering.h"
#include "platform/timing.h"

namespace prowl {
namespace {

constexpr float kCorpseSeconds = 3.0f;
constexpr float kDeathEffectDelay = 0.1f;

// Owned by the dead creature's agent; ends with the creature put away.
Sequence waitfordead(Ref<GameObject> creature) {
  if (GameManager* gm = GameManager::instance)
    if (ParticleSystem* effect = gm->enemyDeathEffect) effect->transform().SetPosition(creature->transform().position());
  co_await WaitSeconds{kCorpseSeconds};
  // An invoke outlives the deactivation below, a sequence of this agent would not.
  if (GameManager* gm = GameManager::instance) gm->Invoke("PlayParticles", kDeathEffectDelay);
  if (creature) creature->SetActive(false);
}

void OnCreatureDeath(CreatureAgent& agent) {
  GameObject& creature = agent.gameObject();
  if (auto* marker = creature.GetComponentInChildren<MinimapMarker>(true)) {
    marker->HideCircleArea();
    marker->Hide();
  }
  if (GameManager* gm = GameManager::instance) {
    gm->dead += 1;
    gm->EnemykilledMsgFunction();
  } else {
    Log::Warning("Creature \"" + creature.name() + "\" died with no level manager in the scene");
  }
  // The corpse goes away with or without a level manager to count it.
  agent.StartSequence(waitfordead(&creature));
}

void OnHealthBar(CreatureAgent& agent, bool shown) {
  GameManager* gm = GameManager::instance;
  ParticleSystem* circle = gm ? gm->_circleparticles.Get() : nullptr;
  if (!circle) return;
  if (shown) {
    circle->transform().SetPosition(agent.transform().position());
    circle->transform().SetParent(&agent.transform());
    circle->Play();
  } else {
    circle->Stop();
  }
}

}  // namespace

void InstallCreatureHooks(Registry& registry) {
  CreatureAi::SetDeathHook(registry, OnCreatureDeath);
  CreatureAi::SetHealthBarHook(registry, OnHealthBar);
}

}  // namespace prowl
