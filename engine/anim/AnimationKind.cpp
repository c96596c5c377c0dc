#include "engine/core/Engine.h"

namespace prowl {

void RegisterAnimationKind(Engine&) {}

}  // namespace prowl
