/*
 * Chooses one active virtual camera and copies its shot to the main camera. DriveMainCamera
 * decides first whether to cut or to glide, then advances the orbit, places the camera by its
 * follow target, turns it towards its look-at target, and finally adds noise on the way to the
 * main camera. The virtual camera's own transform holds the damped pose from one frame to the
 * next, which is why the noise is kept out of it.
 */
#include "engine/vcam/VcamSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/rendering.h"

namespace prowl {

namespace {
// Base shake of a noise profile at gain 1: a few degrees, a couple of
// wobbles a second. Incommensurate rates per axis keep it from looking
// periodic.
constexpr float kNoiseDegrees = 1.5f;
constexpr float kNoiseHz = 2.0f;

Quaternion NoiseRotation(const CameraNoise& noise, double time) {
  const double phase = 2.0 * kPi * kNoiseHz * noise.frequencyGain * time;
  const float a = kNoiseDegrees * noise.amplitudeGain;
  const float pitch = a * static_cast<float>(std::sin(phase * 1.00) * 0.6 + std::sin(phase * 2.31) * 0.4);
  const float yaw = a * static_cast<float>(std::sin(phase * 0.83 + 1.3) * 0.6 + std::sin(phase * 1.97) * 0.4);
  const float roll = 0.5f * a * static_cast<float>(std::sin(phase * 1.41 + 2.1));
  return Quaternion::Euler(pitch, yaw, roll);
}

// Damping closes all but 1% of a gap in dampTime seconds, exponentially:
// the part of gap covered in dt.
constexpr float kLogResidual = -4.605170186f;  // ln 0.01

// A gap of 10 with dampTime 1 and dt 0.5 gives 9, leaving a tenth. A second such step leaves a
// hundredth, the same as one step of a full second, so the frame rate does not alter the motion.
float DampedStep(float gap, float dampTime, float dt) {
  // Zero, negative or NaN damping means no damping: the whole gap is closed, even when dt is 0.
  if (!(dampTime > 0)) return gap;
  if (!(dt > 0)) return 0;
  return gap * (1.0f - std::exp(kLogResidual * dt / dampTime));
}
}  // namespace

void VcamSystem::Activate(VirtualCamera& camera) {
  // Removing first prevents a duplicate entry and gives a reactivated camera a fresh number, so it
  // wins ties.
  Deactivate(camera);
  active_.push_back({&camera, nextActivation_++});
}

void VcamSystem::Deactivate(VirtualCamera& camera) {
  std::erase_if(active_, [&](const Entry& e) { return e.camera == &camera; });
}

// The highest priority wins, and among equals the latest activation. Returns null when no camera
// is active.
VirtualCamera* VcamSystem::Live() const {
  const Entry* best = nullptr;
  for (const Entry& e : active_) {
    if (!best || e.camera->priority > best->camera->priority ||
        (e.camera->priority == best->camera->priority && e.activation > best->activation))
      best = &e;
  }
  return best ? best->camera : nullptr;
}

void VcamSystem::DriveMainCamera(float dt) {
  VirtualCamera* live = Live();
  if (!live) return;
  Transform& t = live->transform();

  // A camera that was not live last frame, or follows another target now,
  // cuts to its shot.
  const int64_t frame = Time::frameCount();
  // Must be worked out before the lines below overwrite the values it compares.
  const bool snap = live->snap_ || live->drivenFrame_ != frame - 1 || live->followed_.Get() != live->follow.Get();
  live->snap_ = false;
  live->drivenFrame_ = frame;
  live->followed_ = live->follow.Get();

  if (!live->orbitXAxis.empty()) live->orbitYaw_ += GetAxis(live->orbitXAxis) * live->orbitSpeed.x * dt;
  if (!live->orbitYAxis.empty()) live->orbitPitch_ += GetAxis(live->orbitYAxis) * live->orbitSpeed.y * dt;
  live->SetOrbit(live->orbitYaw_, live->orbitPitch_);  // wraps yaw, clamps pitch

  Quaternion rotation = t.rotation();
  if (GameObject* follow = live->follow.Get()) {
    const Transform& target = follow->transform();
    Quaternion frameRotation = Quaternion::Euler(live->orbitPitch_, live->orbitYaw_, 0);
    // With followRotation the offset turns along with the target; otherwise it keeps to the world
    // axes, turned only by the orbit.
    if (live->followRotation) frameRotation = target.rotation() * frameRotation;
    const Vector3 wanted = target.position() + frameRotation * live->followOffset;
    Vector3 position = wanted;
    if (!snap) {
      // Damped per axis of the shot's frame.
      const Vector3 gap = Quaternion::Inverse(frameRotation) * (wanted - t.position());
      // The gap is in the shot's own axes here, so sideways, vertical and depth lag can differ.
      // The step is rotated back to world space before it is added.
      const Vector3 step{DampedStep(gap.x, live->damping.x, dt), DampedStep(gap.y, live->damping.y, dt),
                         DampedStep(gap.z, live->damping.z, dt)};
      position = t.position() + frameRotation * step;
    }
    // The position is set before aiming, because the look-at direction is measured from where the
    // camera now stands.
    t.SetPosition(position);
    if (!live->lookAt) rotation = frameRotation;
  }
  if (GameObject* target = live->lookAt.Get()) {
    Vector3 dir = target->transform().position() - t.position();
    // Closer than about 0.0001 units there is no usable direction, so the current rotation stays.
    if (dir.sqrMagnitude() > 1e-8f) rotation = Quaternion::LookRotation(dir);
  }
  // A camera with neither target keeps the rotation its transform already has.
  if (live->follow || live->lookAt) {
    if (!snap && live->rotationDamping > 0)
      rotation = Quaternion::Slerp(t.rotation(), rotation, DampedStep(1.0f, live->rotationDamping, dt));
    t.SetRotation(rotation);
  }

  Camera* main = Camera::main();
  // Without a main camera the virtual one has still been moved and its snap request used up.
  if (!main) return;
  if (auto* noise = live->GetComponent<CameraNoise>(); noise && noise->shaking())
    rotation = rotation * NoiseRotation(*noise, Time::time());
  main->transform().SetPositionAndRotation(t.position(), rotation);
  main->fieldOfView = live->fieldOfView;
}

// active_ holds raw pointers, so a destroyed camera has to leave the list before Live looks at it
// again. Removing one that is not listed does nothing.
void VcamSystem::OnComponentDestroyed(Component& c) {
  if (auto* cam = dynamic_cast<VirtualCamera*>(&c)) Deactivate(*cam);
}

namespace VirtualCameras {
VirtualCamera* live() { return Engine::Current().GetSystem<VcamSystem>().Live(); }
void SetAxisProvider(std::function<float(const std::string&)> provider) {
  Engine::Current().GetSystem<VcamSystem>().SetAxisProvider(std::move(provider));
}
float GetAxis(const std::string& axisName) { return Engine::Current().GetSystem<VcamSystem>().GetAxis(axisName); }
}  // namespace VirtualCameras

}  // namespace prowl
