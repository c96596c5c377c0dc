// The game's registration fills the registry it is handed and nothing else:
// it runs with no engine at all (Engine::Current() would abort here).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/creature_ai/CreatureAiSystem.h"
#include "game/RegisterGame.h"
#include "levelplay/PlayerHealthSystem.h"
#include "menus/ModeSelectionScript.h"
#include "platform/registry.h"

namespace prowl {
namespace {

TEST(RegisterGame, FillsAStandaloneRegistryWithTypesStaticsAndHooks) {
  ASSERT_EQ(Engine::TryCurrent(), nullptr);
  Registry registry;
  RegisterGame(registry);

  for (const char* type : {"GameManager", "CoinsManager", "PlayerTrigger", "PlayerHealthSystem", "HealthBarScript",
                           "AudioScript", "CheetahController"})
    EXPECT_NE(registry.Find(type), nullptr) << type;

  ModeSelectionScript::modeno = 1;
  PlayerHealthSystem::playerDead = true;
  registry.RunStaticResets();
  EXPECT_EQ(ModeSelectionScript::modeno, 0);
  EXPECT_FALSE(PlayerHealthSystem::playerDead);

  const CreatureAiHooks& hooks = registry.Slot<CreatureAiHooks>();
  EXPECT_TRUE(hooks.deathHook && hooks.healthBarHook && hooks.playerBlowHook && hooks.attackHoldHook);
  PlayerHealthSystem::playerDead = true;
  EXPECT_TRUE(hooks.attackHoldHook());  // creatures hold their blows while the tiger is dead
  registry.RunStaticResets();
}

}  // namespace
}  // namespace prowl
