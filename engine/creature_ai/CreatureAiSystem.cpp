/*
 * Free functions through which the game installs its creature hooks and shows combat text. Hooks
 * go into the registry slot that CreatureAiSystem refers to, while the movement factory and the
 * texts live in the running engine's system.
 */
#include "engine/creature_ai/CreatureAiSystem.h"

namespace prowl {

namespace CreatureAi {
// Each hook has one place: a second call replaces the first, and an empty function switches it
// off.
void SetDeathHook(Registry& registry, std::function<void(CreatureAgent&)> hook) {
  registry.Slot<CreatureAiHooks>().deathHook = std::move(hook);
}
void SetHealthBarHook(Registry& registry, std::function<void(CreatureAgent&, bool)> hook) {
  registry.Slot<CreatureAiHooks>().healthBarHook = std::move(hook);
}
void SetPlayerBlowHook(Registry& registry, std::function<void(CreatureAgent&, int)> hook) {
  registry.Slot<CreatureAiHooks>().playerBlowHook = std::move(hook);
}
void SetAttackHoldHook(Registry& registry, std::function<bool()> hook) {
  registry.Slot<CreatureAiHooks>().attackHoldHook = std::move(hook);
}
void SetDeathHook(std::function<void(CreatureAgent&)> hook) { SetDeathHook(GetRegistry(), std::move(hook)); }
void SetHealthBarHook(std::function<void(CreatureAgent&, bool)> hook) {
  SetHealthBarHook(GetRegistry(), std::move(hook));
}
void SetPlayerBlowHook(std::function<void(CreatureAgent&, int)> hook) {
  SetPlayerBlowHook(GetRegistry(), std::move(hook));
}
void SetAttackHoldHook(std::function<bool()> hook) { SetAttackHoldHook(GetRegistry(), std::move(hook)); }
void SetMovementFactory(std::function<std::unique_ptr<CreatureMovement>(CreatureAgent&)> factory) {
  // Needs a running engine with the system added. Creatures whose Awake has already run keep the
  // movement they have.
  CreatureAiSystem::Current().movementFactory = std::move(factory);
}
}  // namespace CreatureAi

namespace CombatText {
void Show(Vector3 position, const std::string& text, bool critical, bool healing, bool playerTakingDamage) {
  // Stamped with the current frame; once the cap is reached, older texts give way to new ones.
  CreatureAiSystem::Current().AddCombatText(
      {position, text, critical, healing, playerTakingDamage, Engine::Current().frameCount()});
}
}  // namespace CombatText

}  // namespace prowl
