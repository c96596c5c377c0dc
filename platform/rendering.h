#pragma once
// What is drawn: cameras, renderers and their materials, particle effects,
// and the quality level.
//
// The headless program keeps this state without drawing it; the desktop
// renderer draws from the same state.
// Main thread only: other threads reach the engine through platform/mainthread.h.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace prowl {

class Camera : public Component {
 public:
  // Content field: vertical lens angle, degrees.
  float fieldOfView = 60.0f;

  // The first active and enabled camera tagged "MainCamera", else the first
  // active and enabled camera; nullptr when none. "First" is the order in
  // which the cameras were enabled.
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;
};

// A particle effect. Its position and parent are its Transform's. Playing
// runs in scaled time; a looping effect plays until Stop().
class ParticleSystem : public Component {
 public:
  // Content fields.
  bool playOnAwake = true;  // Play() each time the object becomes active
  bool loop = true;
  float duration = 5.0f;  // seconds of one cycle; a non-looping effect stops after it

  // Starts (or restarts) the effect, and by default every particle system
  // below it. An inactive object does not play.
  void Play() { Play(true); }
  void Play(bool withChildren);
  void Stop() { Stop(true); }
  void Stop(bool withChildren);
  bool isPlaying() const { return playing_; }
  // How many times Play() reached this effect on an active object (restarts
  // included); tests read it.
  int playCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderingSystem;
  void PlaySelf();
  void StopSelf();
  bool playing_ = false;
  int playCount_ = 0;
  float elapsed_ = 0;
  int64_t startFrame_ = 0;
};

// A drawn mesh. Drawn while enabled and active.
class Renderer : public Component {
 public:
  // Content fields. `material` is slot 0 of `materials`; SetMaterial keeps
  // the two in step. Content names materials of assets.json.
  std::string material;
  std::vector<std::string> materials;
  Vector2 textureOffset;  // of the main texture, in UV units

  void SetMaterial(const std::string& name);
  void SetMaterials(std::vector<std::string> names);
  void SetTextureOffset(Vector2 offset) { textureOffset = offset; }

  void Awake() override;
};

namespace QualitySettings {
// Index into names().
int GetQualityLevel();
// Clamped to the valid indices of names().
void SetQualityLevel(int level);
// Low, Medium, High unless the program configures others. The level starts
// at the highest.
const std::vector<std::string>& names();
}  // namespace QualitySettings

}  // namespace prowl
