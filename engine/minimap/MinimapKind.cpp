#include "engine/core/Engine.h"

namespace prowl {

void RegisterMinimapKind(Engine&) {}

}  // namespace prowl
