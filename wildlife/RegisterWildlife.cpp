/*
 * Registers NavmeshMovement and then AttackingEnemy, each through its own static Register.
 */
#include "wildlife/RegisterWildlife.h"

#include "wildlife/AttackingEnemy.h"
#include "wildlife/NavmeshMovement.h"

namespace prowl {

void RegisterWildlife(Registry& registry) {
  NavmeshMovement::Register(registry);
  AttackingEnemy::Register(registry);
}

}  // namespace prowl
