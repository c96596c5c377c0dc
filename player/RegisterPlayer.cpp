#include "levelplay/RegisterGame.h"
#include "platform/registry.h"

namespace prowl {

void RegisterPlayer(Registry&) {}

}  // namespace prowl
