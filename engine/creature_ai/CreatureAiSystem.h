#pragma once
// The creature-AI kind of one engine: the game's hooks, the movement
// factory, and the floating texts shown (kept for tests and the renderer).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/BoundedRecords.h"
#include "engine/core/Engine.h"
#include "platform/creature_ai.h"

namespace prowl {

struct CombatTextRecord {
  Vector3 position;
  std::string text;
  bool critical = false;
  bool healing = false;
  bool playerTakingDamage = false;
  int64_t frame = 0;
};

// The game's hooks, kept in the registry (Registry::Slot) so registration
// can install them into the registry it is given.
struct CreatureAiHooks {
  std::function<void(CreatureAgent&)> deathHook;
  std::function<void(CreatureAgent&, bool)> healthBarHook;
  std::function<void(CreatureAgent&, int)> playerBlowHook;
  std::function<bool()> attackHoldHook;
};

class CreatureAiSystem : public System {
 public:
  explicit CreatureAiSystem(Registry& registry) : hooks_(registry.Slot<CreatureAiHooks>()) {}

  std::function<std::unique_ptr<CreatureMovement>(CreatureAgent&)> movementFactory;

  CreatureAiHooks& hooks() { return hooks_; }
  bool attacksHeld() const { return hooks_.attackHoldHook && hooks_.attackHoldHook(); }

  // The newest kCombatTextCap texts shown, oldest first.
  static constexpr size_t kCombatTextCap = 1024;
  void AddCombatText(CombatTextRecord record) { combatTexts_.Add(std::move(record)); }
  const std::vector<CombatTextRecord>& combatTexts() const { return combatTexts_.items(); }
  uint64_t droppedCombatTexts() const { return combatTexts_.dropped(); }
  void ClearCombatTexts() { combatTexts_.Clear(); }

  // The system of the running engine.
  static CreatureAiSystem& Current() { return Engine::Current().GetSystem<CreatureAiSystem>(); }

 private:
  CreatureAiHooks& hooks_;
  BoundedRecords<CombatTextRecord> combatTexts_{kCombatTextCap};
};

}  // namespace prowl
