#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/scenes/SceneLoader.h"

namespace prowl {

void RegisterContentKind(Engine& engine) {
  ContentLoader& loader = engine.AddSystem(std::make_unique<ContentLoader>(engine));
  engine.SetInstantiator([&loader](const PrefabData& data, Transform* parent) {
    return loader.Instantiate(data, parent);
  });
  engine.AddSystem(std::make_unique<SceneLoader>(loader));
}

}  // namespace prowl
