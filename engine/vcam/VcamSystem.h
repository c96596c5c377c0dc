#pragma once
// Chooses the live virtual camera and hands its shot to the main Camera
// before each frame is drawn.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/vcam.h"

namespace prowl {

class VcamSystem final : public System {
 public:
  void Activate(VirtualCamera& camera);
  void Deactivate(VirtualCamera& camera);
  VirtualCamera* Live() const;

  void SetAxisProvider(std::function<float(const std::string&)> provider) { axisProvider_ = std::move(provider); }
  float GetAxis(const std::string& name) const { return axisProvider_ ? axisProvider_(name) : 0.0f; }

  // Moves the live camera (follow, orbit, look-at) and copies its pose and
  // lens, with its noise, to the main Camera. dt is scaled frame time.
  void DriveMainCamera(float dt);

  void OnComponentDestroyed(Component& c) override;

 private:
  struct Entry {
    VirtualCamera* camera;
    uint64_t activation;
  };
  std::vector<Entry> active_;
  uint64_t nextActivation_ = 1;
  std::function<float(const std::string&)> axisProvider_;
};

}  // namespace prowl
