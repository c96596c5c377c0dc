#include "levelplay/RegisterGame.h"

#include "ads/AdsPluginScript.h"

namespace prowl {

void RegisterGame(Registry& registry) {
  // Vitality and player first: level types refer to them.
  RegisterLevelplayVitality(registry);
  RegisterPlayer(registry);
  RegisterLevelplay(registry);
  RegisterMenus(registry);
  AdsPluginScript::Register(registry);
}

}  // namespace prowl
