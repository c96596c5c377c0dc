#include "levelplay/RegisterGame.h"

namespace prowl {

void RegisterLevelplay(Registry&) {}

void RegisterGame(Registry& registry) { RegisterLevelplay(registry); }

}  // namespace prowl
