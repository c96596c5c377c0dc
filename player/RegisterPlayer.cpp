#include "player/RegisterPlayer.h"

#include "platform/registry.h"
#include "player/CheetahController.h"

namespace prowl {

void RegisterPlayer(Registry& registry) { CheetahController::Register(registry); }

}  // namespace prowl
