#include "engine/core/Engine.h"

namespace prowl {

void RegisterPhysicsKind(Engine&) {}

}  // namespace prowl
