#include "engine/core/Engine.h"

namespace prowl {

void RegisterRenderingKind(Engine&) {}

}  // namespace prowl
