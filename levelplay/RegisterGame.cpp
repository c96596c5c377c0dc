#include "levelplay/RegisterGame.h"

#include "wildlife/RegisterWildlife.h"

namespace prowl {

void RegisterGame(Registry& registry) {
  // Vitality and player first: level types refer to them.
  RegisterLevelplayVitality(registry);
  RegisterPlayer(registry);
  RegisterLevelplay(registry);
  RegisterWildlife(registry);
}

}  // namespace prowl
