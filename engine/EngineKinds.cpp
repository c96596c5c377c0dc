#include "engine/app/AppServices.h"
#include "engine/core/Engine.h"

namespace prowl {

// Each engine kind registers its component types and its system here.
void RegisterContentKind(Engine& engine);

void RegisterEngineKinds(Engine& engine) {
  AppServices::Get().Reset();
  RegisterContentKind(engine);
}

}  // namespace prowl
