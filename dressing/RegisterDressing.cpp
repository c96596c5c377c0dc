/*
 * Calls the static Register of each scene-dressing component in turn, so that one call makes them
 * known to the registry. It keeps no state; the registry passed in receives the entries.
 */
#include "dressing/RegisterDressing.h"

#include "dressing/BillBoardScript.h"
#include "dressing/CameraFollow.h"
#include "dressing/EnemyMover.h"
#include "dressing/FootDust.h"
#include "dressing/MaterialChanger.h"
#include "dressing/MenuItems.h"
#include "dressing/PlaneRotator.h"
#include "dressing/PlayerMovement.h"
#include "dressing/Snowleopard.h"
#include "dressing/WaterMover.h"
#include "dressing/playre.h"
#include "dressing/starFxController.h"
#include "dressing/testcollision.h"

namespace prowl {

// A new dressing component needs its header above and a line here, or this call will not register
// it. A component's own Register may add a second name too, as CameraFollow does with
// CameraFollow1.
void RegisterDressing(Registry& registry) {
  BillBoardScript::Register(registry);
  WaterMover::Register(registry);
  PlaneRotator::Register(registry);
  MaterialChanger::Register(registry);
  CameraFollow::Register(registry);
  FootDust::Register(registry);
  EnemyMover::Register(registry);
  starFxController::Register(registry);
  PlayerMovement::Register(registry);
  playre::Register(registry);
  testcollision::Register(registry);
  MenuItems::Register(registry);
  Snowleopard::Register(registry);
}

}  // namespace prowl
