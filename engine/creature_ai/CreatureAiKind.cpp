/*
 * Makes creatures known to an engine: registers the component's fields and operation by name, the
 * names of its enum values, and the system that holds hooks and combat texts.
 */
#include "engine/core/Engine.h"
#include "engine/creature_ai/CreatureAiSystem.h"
#include "platform/creature_ai.h"
#include "platform/registry.h"

namespace prowl {

void RegisterCreatureAiKind(Engine& engine) {
  // The strings are the lookup names and are independent of the C++ identifiers, so renaming a
  // member leaves them alone, while changing a string breaks whatever uses the old name.
  engine.registry()
      .Component<CreatureAgent>("CreatureAgent")
      .Field("maxHealth", &CreatureAgent::maxHealth)
      .Field("health", &CreatureAgent::health)
      .Field("attackRange", &CreatureAgent::attackRange)
      .Field("attackInterval", &CreatureAgent::attackInterval)
      .Field("attackDamage", &CreatureAgent::attackDamage)
      .Field("createHealthBar", &CreatureAgent::createHealthBar)
      .Field("healthBar", &CreatureAgent::healthBar)
      .Field("hitPoint", &CreatureAgent::hitPoint)
      .Field("target", &CreatureAgent::target)
      .Field("attackTrigger", &CreatureAgent::attackTrigger)
      .Field("deathTrigger", &CreatureAgent::deathTrigger)
      .Field("onDeath", &CreatureAgent::onDeath)
      .Field("detectionRange", &CreatureAgent::detectionRange)
      .Field("reaction", &CreatureAgent::reaction)
      .Field("wanderRadius", &CreatureAgent::wanderRadius)
      .Field("walkSpeed", &CreatureAgent::walkSpeed)
      .Field("runSpeed", &CreatureAgent::runSpeed)
      .Op("ShowHealthBar", &CreatureAgent::ShowHealthBar);
  // Values are tied to names one by one, so reordering the C++ enum does not shift them; a new
  // enumerator needs its own entry here.
  engine.registry().Enum<AttackerType>("AttackerType", {{"Player", AttackerType::Player},
                                                        {"Companion", AttackerType::Companion},
                                                        {"Creature", AttackerType::Creature},
                                                        {"Environment", AttackerType::Environment}});
  engine.registry().Enum<CreatureReaction>("CreatureReaction",
                                            {{"Flee", CreatureReaction::Flee}, {"Fight", CreatureReaction::Fight}});
  // The system binds to the hooks slot of this same registry, so hooks installed there are the
  // ones it calls.
  engine.AddSystem(std::make_unique<CreatureAiSystem>(engine.registry()));
}

}  // namespace prowl
