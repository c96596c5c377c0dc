#include "engine/core/Engine.h"

namespace prowl {

void RegisterContentKind(Engine&) {}

}  // namespace prowl
