#include "ads/AdsPluginScript.h"
#include "levelplay/CoinsManager.h"
#include "levelplay/CreatureHooks.h"
#include "levelplay/GameManager.h"
#include "levelplay/RegisterGame.h"
#include "levelplay/TigerMovementCutScene.h"
#include "menus/ModeSelectionScript.h"
#include "platform/registry.h"

namespace prowl {

void RegisterLevelplay(Registry& registry) {
  GameManager::Register(registry);
  CoinsManager::Register(registry);
  TigerMovementCutScene::Register(registry);
  // Statics the level reads, owned by screens that register later.
  ModeSelectionScript::RegisterStatics();
  AdsPluginScript::RegisterStatics();
  InstallCreatureHooks();
}

}  // namespace prowl
