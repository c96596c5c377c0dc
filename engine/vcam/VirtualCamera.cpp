#include <algorithm>
#include <cmath>

#include "engine/vcam/VcamSystem.h"

namespace prowl {

bool VirtualCamera::isLive() const { return Engine::Current().GetSystem<VcamSystem>().Live() == this; }

void VirtualCamera::SetOrbit(float yawDeg, float pitchDeg) {
  orbitYaw_ = std::remainder(yawDeg, 360.0f);
  const float limit = std::fabs(orbitPitchLimit);
  orbitPitch_ = std::clamp(pitchDeg, -limit, limit);
}

// Enabling again counts as the latest activation, so it wins a priority tie.
void VirtualCamera::OnEnable() { Engine::Current().GetSystem<VcamSystem>().Activate(*this); }

void VirtualCamera::OnDisable() { Engine::Current().GetSystem<VcamSystem>().Deactivate(*this); }

}  // namespace prowl
