/*
 * Fills the engine's layer table from the content folder, adds the loader as a system and routes
 * asset-name checks and prefab instantiation to it.
 */
#include "engine/content/ContentLoader.h"
#include "engine/content/LayerTableFile.h"
#include "engine/core/Engine.h"

namespace prowl {

void RegisterContentKind(Engine& engine) {
  ReadLayerTable(engine.options().contentDir, engine.layers());
  ContentLoader& loader = engine.AddSystem(std::make_unique<ContentLoader>(engine));
  // Animator controllers are files, checked by the animation kind.
  for (AssetKind kind : {AssetKind::AudioClip, AssetKind::Material, AssetKind::Texture, AssetKind::Sprite,
                         AssetKind::Font})
    engine.registry().SetAssetCheck(kind,
                                    [&loader, kind](const std::string& name) { return loader.assets().Check(kind, name); });
  // The callback holds the loader by reference, so it may run only while that system exists.
  engine.SetInstantiator([&loader](const PrefabData& data, Transform* parent) {
    return loader.Instantiate(data, parent);
  });
}

}  // namespace prowl
