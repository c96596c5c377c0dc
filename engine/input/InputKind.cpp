#include "engine/core/Engine.h"

namespace prowl {

void RegisterInputKind(Engine&) {}

}  // namespace prowl
