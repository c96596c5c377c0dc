#include "levelplay/RegisterGame.h"

#include "dressing/RegisterDressing.h"

namespace prowl {

void RegisterGame(Registry& registry) {
  // Vitality and player first: level types refer to them.
  RegisterLevelplayVitality(registry);
  RegisterPlayer(registry);
  RegisterLevelplay(registry);
  RegisterDressing(registry);
}

}  // namespace prowl
