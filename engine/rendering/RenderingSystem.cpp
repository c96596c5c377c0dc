/*
 * Holds the enabled cameras, effects and renderers of an engine as non-owning pointers, which the
 * components add and remove as they are enabled, disabled or destroyed. Animate ends effects that
 * have run their time, and Render runs the camera drivers before passing the main camera to the
 * backend. The quality level is an index kept within the list of names.
 */
#include "engine/rendering/RenderingSystem.h"

#include <algorithm>

#include "platform/app.h"

namespace prowl {

RenderingSystem::RenderingSystem() : qualityNames_{"Low", "Medium", "High"} {
  // Starts at the last name: three names give level 2, "High".
  qualityLevel_ = static_cast<int>(qualityNames_.size()) - 1;
}

void RenderingSystem::AddCamera(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) {
    cameras_.push_back(&camera);
    ++changeSerial_;
  }
}

void RenderingSystem::RemoveCamera(Camera& camera) {
  // std::erase returns how many entries it removed, so removing an absent camera leaves the serial
  // alone. This lets OnDisable and OnComponentDestroyed both remove the same one.
  if (std::erase(cameras_, &camera)) ++changeSerial_;
}

Camera* RenderingSystem::MainCamera() const {
  for (Camera* c : cameras_)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  // With no tagged camera, the one enabled earliest stands in; null means none is enabled.
  return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderingSystem::AddParticles(ParticleSystem& particles) {
  if (std::find(particles_.begin(), particles_.end(), &particles) == particles_.end()) {
    particles_.push_back(&particles);
    ++changeSerial_;
  }
}

void RenderingSystem::RemoveParticles(ParticleSystem& particles) {
  if (std::erase(particles_, &particles)) ++changeSerial_;
}

void RenderingSystem::AddRenderer(Renderer& renderer) {
  if (std::find(renderers_.begin(), renderers_.end(), &renderer) == renderers_.end()) {
    renderers_.push_back(&renderer);
    ++changeSerial_;
  }
}

void RenderingSystem::RemoveRenderer(Renderer& renderer) {
  if (std::erase(renderers_, &renderer)) ++changeSerial_;
}

void RenderingSystem::SetQualityLevel(int level) {
  // With three names, 7 becomes 2 and -1 becomes 0. std::clamp needs an upper bound of at least 0,
  // hence the refusal of empty lists in SetQualityNames.
  qualityLevel_ = std::clamp(level, 0, static_cast<int>(qualityNames_.size()) - 1);
}

void RenderingSystem::SetQualityNames(std::vector<std::string> names) {
  if (names.empty()) {
    Log::Error("QualitySettings: the list of quality names cannot be empty");
    return;
  }
  qualityNames_ = std::move(names);
  // Clamps the old index again: level 2 becomes 1 when only two names remain.
  SetQualityLevel(qualityLevel_);
}

void RenderingSystem::Animate(float dt, float) {
  // An effect started this frame has not been simulated yet.
  const int64_t frame = Engine::Current().frameCount();
  for (ParticleSystem* p : particles_) {
    // Looping effects never gather elapsed time, so only StopSelf ends them.
    if (!p->playing_ || p->loop || p->startFrame_ >= frame) continue;
    p->elapsed_ += dt;
    // With duration 1 and dt 0.25, an effect started in frame 10 stops in frame 14, given one call
    // per frame.
    if (p->elapsed_ >= p->duration) p->playing_ = false;
  }
}

void RenderingSystem::Render() {
  for (auto& driver : drivers_) driver();
  // Drivers run even without a backend; the main camera is looked up after them, so it reflects
  // their changes.
  if (backend_) backend_->DrawFrame(MainCamera());
}

void RenderingSystem::OnComponentDestroyed(Component& c) {
  if (auto* cam = dynamic_cast<Camera*>(&c)) RemoveCamera(*cam);
  if (auto* p = dynamic_cast<ParticleSystem*>(&c)) RemoveParticles(*p);
  if (auto* r = dynamic_cast<Renderer*>(&c)) RemoveRenderer(*r);
}

namespace QualitySettings {
int GetQualityLevel() { return Engine::Current().GetSystem<RenderingSystem>().qualityLevel(); }
void SetQualityLevel(int level) { Engine::Current().GetSystem<RenderingSystem>().SetQualityLevel(level); }
const std::vector<std::string>& names() { return Engine::Current().GetSystem<RenderingSystem>().qualityNames(); }
}  // namespace QualitySettings

}  // namespace prowl
