#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/scenes/SceneLoader.h"

namespace prowl {

// Scene loading sits on the content loader; it registers after it.
void RegisterScenesKind(Engine& engine) {
  engine.AddSystem(std::make_unique<SceneLoader>(engine.GetSystem<ContentLoader>()));
}

}  // namespace prowl
