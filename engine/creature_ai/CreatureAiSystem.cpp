#include "engine/creature_ai/CreatureAiSystem.h"

namespace prowl {

namespace CreatureAi {
void SetDeathHook(std::function<void(CreatureAgent&)> hook) { CreatureAiSystem::Current().deathHook = std::move(hook); }
void SetHealthBarHook(std::function<void(CreatureAgent&, bool)> hook) {
  CreatureAiSystem::Current().healthBarHook = std::move(hook);
}
void SetPlayerBlowHook(std::function<void(CreatureAgent&, int)> hook) {
  CreatureAiSystem::Current().playerBlowHook = std::move(hook);
}
void SetAttackHoldHook(std::function<bool()> hook) { CreatureAiSystem::Current().attackHoldHook = std::move(hook); }
void SetMovementFactory(std::function<std::unique_ptr<CreatureMovement>(CreatureAgent&)> factory) {
  CreatureAiSystem::Current().movementFactory = std::move(factory);
}
}  // namespace CreatureAi

namespace CombatText {
void Show(Vector3 position, const std::string& text, bool critical, bool healing, bool playerTakingDamage) {
  CreatureAiSystem::Current().AddCombatText(
      {position, text, critical, healing, playerTakingDamage, Engine::Current().frameCount()});
}
}  // namespace CombatText

}  // namespace prowl
