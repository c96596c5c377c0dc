#include "engine/app/AppServices.h"
#include "engine/core/Engine.h"

namespace prowl {

// Each engine kind registers its component types and its system.
void RegisterContentKind(Engine& engine);
void RegisterScenesKind(Engine& engine);
void RegisterInputKind(Engine& engine);
void RegisterUiKind(Engine& engine);
void RegisterTweenKind(Engine& engine);
void RegisterAudioKind(Engine& engine);
void RegisterRenderingKind(Engine& engine);
void RegisterVcamKind(Engine& engine);
void RegisterMinimapKind(Engine& engine);
void RegisterAnimationKind(Engine& engine);
void RegisterPhysicsKind(Engine& engine);
void RegisterCreatureAiKind(Engine& engine);
void RegisterNavigationKind(Engine& engine);

void RegisterEngineKinds(Engine& engine) {
  AppServices::Get().Reset();
  // Order matters only for the frame hooks of the systems: input edges
  // first, physics before animation, tweens after animation.
  RegisterContentKind(engine);
  RegisterScenesKind(engine);
  RegisterInputKind(engine);
  RegisterPhysicsKind(engine);
  RegisterUiKind(engine);
  RegisterAnimationKind(engine);
  RegisterTweenKind(engine);
  RegisterAudioKind(engine);
  RegisterRenderingKind(engine);
  RegisterVcamKind(engine);
  RegisterMinimapKind(engine);
  RegisterCreatureAiKind(engine);
  // After creature AI: navigation gives its agents their movement.
  RegisterNavigationKind(engine);
}

}  // namespace prowl
