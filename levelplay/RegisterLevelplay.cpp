#include "levelplay/RegisterGame.h"
#include "platform/registry.h"

namespace prowl {

void RegisterLevelplay(Registry&) {}

}  // namespace prowl
