#include "engine/content/ContentLoader.h"
#include "engine/content/LayerTableFile.h"
#include "engine/core/Engine.h"

namespace prowl {

void RegisterContentKind(Engine& engine) {
  ReadLayerTable(engine.options().contentDir, engine.layers());
  ContentLoader& loader = engine.AddSystem(std::make_unique<ContentLoader>(engine));
  engine.SetInstantiator([&loader](const PrefabData& data, Transform* parent) {
    return loader.Instantiate(data, parent);
  });
}

}  // namespace prowl
