/*
 * Describes the rendering components to the engine's registry, by name, field and operation, then
 * gives the engine the RenderingSystem they enrol with.
 */
#include "engine/rendering/RenderingSystem.h"
#include "platform/registry.h"

namespace prowl {

void RegisterRenderingKind(Engine& engine) {
  Registry& r = engine.registry();
  r.Component<Camera>("Camera").Field("fieldOfView", &Camera::fieldOfView);
  using PlayFn = void (ParticleSystem::*)();
  // Play and Stop also have overloads taking a bool, so the casts to PlayFn select the ones
  // without arguments; a bare member address would be ambiguous.
  r.Component<ParticleSystem>("ParticleSystem")
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("loop", &ParticleSystem::loop)
      .Field("duration", &ParticleSystem::duration)
      .Op("Play", static_cast<PlayFn>(&ParticleSystem::Play))
      .Op("Stop", static_cast<PlayFn>(&ParticleSystem::Stop));
  r.Component<Renderer>("Renderer")
      .AssetField("material", &Renderer::material, AssetKind::Material)
      .AssetField("materials", &Renderer::materials, AssetKind::Material)
      .Field("textureOffset", &Renderer::textureOffset)
      .AssetOp("SetMaterial", &Renderer::SetMaterial, AssetKind::Material);
  engine.AddSystem(std::make_unique<RenderingSystem>());
}

}  // namespace prowl
