#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/scenes/SceneLoader.h"

namespace prowl {

void RegisterContentKind(Engine& engine) {
  ContentLoader& loader = engine.AddSystem(std::make_unique<ContentLoader>(engine));
  // Animator controllers are files, checked by the animation kind.
  for (AssetKind kind : {AssetKind::AudioClip, AssetKind::Material, AssetKind::Texture, AssetKind::Sprite,
                         AssetKind::Font})
    engine.registry().SetAssetCheck(kind,
                                    [&loader, kind](const std::string& name) { return loader.assets().Check(kind, name); });
  engine.SetInstantiator([&loader](const PrefabData& data, Transform* parent) {
    return loader.Instantiate(data, parent);
  });
  engine.AddSystem(std::make_unique<SceneLoader>(loader));
}

}  // namespace prowl
