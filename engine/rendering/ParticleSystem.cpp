/*
 * Starts and stops effects by setting playback state that RenderingSystem::Animate reads and
 * advances while the component is enrolled there.
 */
#include "engine/rendering/RenderingSystem.h"

namespace prowl {

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) {
    PlaySelf();
    return;
  }
  // Inactive children are skipped: they could not play anyway.
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>()) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren) {
  if (!withChildren) {
    StopSelf();
    return;
  }
  // Passing true reaches inactive children as well, unlike Play.
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) p->StopSelf();
}

void ParticleSystem::PlaySelf() {
  if (!isActiveAndEnabled()) return;
  playing_ = true;
  elapsed_ = 0;
  // Animate skips the effect until the frame count passes this value, so the starting frame adds
  // nothing to elapsed_.
  startFrame_ = Engine::Current().frameCount();
  ++playCount_;
}

void ParticleSystem::StopSelf() { playing_ = false; }

void ParticleSystem::OnEnable() {
  Engine::Current().GetSystem<RenderingSystem>().AddParticles(*this);
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  StopSelf();
  Engine::Current().GetSystem<RenderingSystem>().RemoveParticles(*this);
}

}  // namespace prowl
