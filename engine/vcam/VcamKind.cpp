#include "engine/core/Engine.h"

namespace prowl {

void RegisterVcamKind(Engine&) {}

}  // namespace prowl
