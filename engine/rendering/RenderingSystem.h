#pragma once
// Cameras, playing particle effects and the quality level of one engine.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/rendering/RenderBackend.h"
#include "platform/rendering.h"

namespace prowl {

class RenderingSystem final : public System {
 public:
  RenderingSystem();

  // Cameras in the order they were enabled.
  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);
  Camera* MainCamera() const;

  void AddParticles(ParticleSystem& particles);
  void RemoveParticles(ParticleSystem& particles);
  // Playing or not, in the order they were enabled.
  const std::vector<ParticleSystem*>& particles() const { return particles_; }

  // Enabled renderers on active objects, in the order they were enabled.
  void AddRenderer(Renderer& renderer);
  void RemoveRenderer(Renderer& renderer);
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  // Rises whenever a camera, renderer or particle effect joins or leaves
  // the lists above: a window renderer rebuilds its draw lists on a change
  // instead of walking the scene every frame.
  uint64_t changeSerial() const { return changeSerial_; }

  // Runs before each frame is drawn, after LateUpdate: virtual cameras set
  // the main camera's pose here.
  void AddCameraDriver(std::function<void()> driver) { drivers_.push_back(std::move(driver)); }
  void SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }

  int qualityLevel() const { return qualityLevel_; }
  void SetQualityLevel(int level);
  const std::vector<std::string>& qualityNames() const { return qualityNames_; }
  // The level keeps its index, clamped to the new list (which must not be
  // empty).
  void SetQualityNames(std::vector<std::string> names);

  void Animate(float dt, float unscaledDt) override;
  void Render() override;
  void OnComponentDestroyed(Component& c) override;

 private:
  std::vector<Camera*> cameras_;
  std::vector<ParticleSystem*> particles_;
  std::vector<Renderer*> renderers_;
  uint64_t changeSerial_ = 0;
  std::vector<std::function<void()>> drivers_;
  std::unique_ptr<RenderBackend> backend_;
  std::vector<std::string> qualityNames_;
  int qualityLevel_ = 0;
};

}  // namespace prowl
