#include "game/RegisterGame.h"

#include "ads/RegisterAds.h"
#include "levelplay/RegisterLevelplay.h"
#include "menus/RegisterMenus.h"
#include "player/RegisterPlayer.h"
#include "wildlife/RegisterWildlife.h"

namespace prowl {

void RegisterGame(Registry& registry) {
  // Folders whose statics and types others read come first.
  RegisterMenus(registry);
  RegisterAds(registry);
  RegisterPlayer(registry);
  RegisterLevelplay(registry);
  RegisterWildlife(registry);
}

}  // namespace prowl
