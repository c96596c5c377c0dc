#include "engine/core/Engine.h"

namespace prowl {

void RegisterCreatureAiKind(Engine&) {}

}  // namespace prowl
