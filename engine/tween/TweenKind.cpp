#include "engine/core/Engine.h"

namespace prowl {

void RegisterTweenKind(Engine&) {}

}  // namespace prowl
