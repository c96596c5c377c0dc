#include "engine/core/Engine.h"

namespace prowl {

void RegisterUiKind(Engine&) {}

}  // namespace prowl
