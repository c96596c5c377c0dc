#include "levelplay/RegisterGame.h"
#include "platform/registry.h"

namespace prowl {

void RegisterLevelplayVitality(Registry&) {}

}  // namespace prowl
