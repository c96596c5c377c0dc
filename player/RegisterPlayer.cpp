/*
 * Passes one registry to the static Register of six player components in turn, each of which
 * describes its own fields there; a further component in this folder needs its call added here.
 */
#include "player/RegisterPlayer.h"

#include "platform/registry.h"
#include "player/CheetahController.h"
#include "player/CoplayerAttack.h"
#include "player/PlayerDamageAISystem.h"
#include "player/PlayerTriggerAI.h"
#include "player/ThirdPersonController.h"
#include "player/ThirdPersonControllerAI.h"

namespace prowl {

void RegisterPlayer(Registry& registry) {
  CheetahController::Register(registry);
  PlayerDamageAISystem::Register(registry);
  ThirdPersonController::Register(registry);
  ThirdPersonControllerAI::Register(registry);
  CoplayerAttack::Register(registry);
  PlayerTriggerAI::Register(registry);
}

}  // namespace prowl
