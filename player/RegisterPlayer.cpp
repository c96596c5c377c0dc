#include "levelplay/RegisterGame.h"
#include "platform/registry.h"
#include "player/CheetahController.h"
#include "player/PlayerDamageAISystem.h"

namespace prowl {

void RegisterPlayer(Registry& registry) {
  CheetahController::Register(registry);
  PlayerDamageAISystem::Register(registry);
}

}  // namespace prowl
