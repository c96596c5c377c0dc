#include "levelplay/RegisterLevelplay.h"

#include "levelplay/CoinsManager.h"
#include "levelplay/CreatureHooks.h"
#include "levelplay/GameManager.h"
#include "levelplay/TigerMovementCutScene.h"
#include "platform/registry.h"

namespace prowl {

void RegisterLevelplay(Registry& registry) {
  // Vitality first: level types refer to its types.
  RegisterLevelplayVitality(registry);
  GameManager::Register(registry);
  CoinsManager::Register(registry);
  TigerMovementCutScene::Register(registry);
  InstallCreatureHooks(registry);
}

}  // namespace prowl
