#include "levelplay/AudioScript.h"
#include "levelplay/HealthBarScript.h"
#include "levelplay/PlayerHealthSystem.h"
#include "levelplay/PlayerTrigger.h"
#include "levelplay/RegisterLevelplay.h"
#include "platform/creature_ai.h"
#include "platform/registry.h"

namespace prowl {

void RegisterLevelplayVitality(Registry& registry) {
  HealthBarScript::Register(registry);
  PlayerTrigger::Register(registry);
  PlayerHealthSystem::Register(registry);
  AudioScript::Register(registry);

  // A creature's blow lands on the health of whatever it targets (the tiger,
  // or a collider object under it).
  CreatureAi::SetPlayerBlowHook(registry, [](CreatureAgent& agent, int damage) {
    GameObject* target = agent.target.Get();
    if (!target) return;
    if (PlayerHealthSystem* health = target->GetComponentInParent<PlayerHealthSystem>()) health->DamagePlayer(damage);
  });
  CreatureAi::SetAttackHoldHook(registry, [] { return PlayerHealthSystem::playerDead; });
}

}  // namespace prowl
