#pragma once
// Virtual cameras: candidate shots that the main Camera (rendering.h) takes
// its pose and lens from.
//
// The live camera is, among active and enabled virtual cameras, the one of
// highest priority; on a tie, the one activated most recently. Switching is
// a cut (no blend). The main Camera copies the live pose each frame, after
// LateUpdate, so game code that moves targets in Update or LateUpdate is
// seen in the same frame.
// Main thread only: other threads reach the engine through platform/mainthread.h.
#include <functional>
#include <string>

#include "platform/engine.h"

namespace prowl {

class VirtualCamera : public Component {
 public:
  // Content fields.
  int priority = 10;
  float fieldOfView = 60.0f;  // vertical lens angle, degrees
  // When set, the camera sits at follow's position + followOffset (the
  // offset turned by the orbit angles); otherwise it stays where its own
  // transform is.
  Ref<GameObject> follow;
  Vector3 followOffset{0, 2, -6};
  // Third-person follow: the offset turns with follow's rotation too, and
  // (without lookAt) the camera takes follow's rotation, orbit on top. The
  // player's controller steers the shot by turning its follow target.
  bool followRotation = false;
  // Seconds to close 99% of the gap between the camera and its shot, in
  // scaled time: per axis of the shot's frame (x right, y up, z forward) for
  // the position, one value for the rotation. 0 is rigid. The decay is
  // exponential, so the same time in any number of frames ends at the same
  // place; a paused game holds a damped camera still.
  Vector3 damping;
  float rotationDamping = 0;
  // When set, the camera turns to face this object.
  Ref<GameObject> lookAt;
  // Orbit around `follow` driven by named axes of the axis provider (empty:
  // no orbit). Speeds in degrees per second per unit of axis; pitch is
  // clamped to +-orbitPitchLimit degrees.
  std::string orbitXAxis;
  std::string orbitYAxis;
  Vector2 orbitSpeed{180, 90};
  float orbitPitchLimit = 70.0f;

  void SetPriority(int value) { priority = value; }
  // True when this is the camera the main Camera is showing.
  bool isLive() const;
  // Current orbit angles, degrees (yaw about world up, pitch).
  float orbitYaw() const { return orbitYaw_; }
  float orbitPitch() const { return orbitPitch_; }
  void SetOrbit(float yawDeg, float pitchDeg);
  // The next shot is placed without damping, as after a teleport of the
  // target. A camera also cuts without damping when it becomes live (it was
  // not live the frame before) or when its follow target changes.
  void SnapToTarget() { snap_ = true; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class VcamSystem;
  float orbitYaw_ = 0;
  float orbitPitch_ = 0;
  bool snap_ = true;
  int64_t drivenFrame_ = -2;  // the last frame this camera was live
  Ref<GameObject> followed_;   // follow as of that frame
};

// Shake on a virtual camera: added to the main Camera's rotation while that
// virtual camera is live. An empty profile means no shake.
class CameraNoise : public Component {
 public:
  // Content fields.
  std::string profile;
  float amplitudeGain = 1.0f;
  float frequencyGain = 1.0f;

  void SetProfile(const std::string& name) { profile = name; }
  void ClearProfile() { profile.clear(); }
  void SetAmplitudeGain(float gain) { amplitudeGain = gain; }
  void SetFrequencyGain(float gain) { frequencyGain = gain; }
  bool shaking() const { return !profile.empty() && amplitudeGain != 0.0f && isActiveAndEnabled(); }
};

namespace VirtualCameras {
// The live virtual camera; nullptr when none is active and enabled.
VirtualCamera* live();
// Where orbit cameras read their axes ("Mouse X" ...). The game installs
// its touch layer here; without a provider every axis reads 0.
void SetAxisProvider(std::function<float(const std::string& axisName)> provider);
float GetAxis(const std::string& axisName);
}  // namespace VirtualCameras

}  // namespace prowl
