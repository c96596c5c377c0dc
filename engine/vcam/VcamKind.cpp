/*
 * Describes the virtual camera and its noise component to the registry, then connects the system
 * that picks a shot to the renderer. From then on the rendering system calls the driver, which
 * moves the main camera by the current frame's delta time.
 */
#include "engine/rendering/RenderingSystem.h"
#include "engine/vcam/VcamSystem.h"
#include "platform/registry.h"

namespace prowl {

void RegisterVcamKind(Engine& engine) {
  Registry& r = engine.registry();
  r.Component<VirtualCamera>("VirtualCamera")
      .Field("priority", &VirtualCamera::priority)
      .Field("fieldOfView", &VirtualCamera::fieldOfView)
      .Field("follow", &VirtualCamera::follow)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("followRotation", &VirtualCamera::followRotation)
      .Field("damping", &VirtualCamera::damping)
      .Field("rotationDamping", &VirtualCamera::rotationDamping)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("orbitXAxis", &VirtualCamera::orbitXAxis)
      .Field("orbitYAxis", &VirtualCamera::orbitYAxis)
      .Field("orbitSpeed", &VirtualCamera::orbitSpeed)
      .Field("orbitPitchLimit", &VirtualCamera::orbitPitchLimit)
      .Op("SetPriority", &VirtualCamera::SetPriority)
      .Op("SnapToTarget", &VirtualCamera::SnapToTarget);
  // Profile and gains can be reached both as plain fields and through setter operations.
  r.Component<CameraNoise>("CameraNoise")
      .Field("profile", &CameraNoise::profile)
      .Field("amplitudeGain", &CameraNoise::amplitudeGain)
      .Field("frequencyGain", &CameraNoise::frequencyGain)
      .Op("SetProfile", &CameraNoise::SetProfile)
      .Op("ClearProfile", &CameraNoise::ClearProfile)
      .Op("SetAmplitudeGain", &CameraNoise::SetAmplitudeGain)
      .Op("SetFrequencyGain", &CameraNoise::SetFrequencyGain);
  // The driver below keeps a reference to this system, which the engine owns, so the system has to
  // outlive the driver's last call.
  VcamSystem& vcams = engine.AddSystem(std::make_unique<VcamSystem>());
  // Cameras move after LateUpdate, when the game has placed their targets.
  engine.GetSystem<RenderingSystem>().AddCameraDriver([&vcams] { vcams.DriveMainCamera(Time::deltaTime()); });
}

}  // namespace prowl
