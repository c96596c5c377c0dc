#pragma once
// Animation controllers: an Animator plays the states of a controller asset
// (content/animators/<name>.json) on layer 0. Parameters (bool, int, float,
// trigger) drive transitions; clip events call operations by name on the
// Animator's object.
//
// The Animator advances once a frame after Update and the sequences, in
// scaled time (or real time with UnscaledTime). A state change asked for in
// Update is visible from LateUpdate of the same frame. There is no blending:
// a transition changes the state at once.
//
// Content that names a controller is checked as it loads, and a fault fails
// the load: the controller must exist and load, and every clip event of it
// must have a receiver on the Animator's object (a component with the
// operation, taking the event's argument). In play faults fail softly: a
// controller named by code that is missing or bad logs one error and the
// Animator behaves as an empty controller (no parameters, state name ""); a
// parameter that does not exist, or of another type, logs one warning per
// name and is ignored.
//
// Main thread only: other threads reach the engine through platform/mainthread.h.
#include <memory>
#include <string>

#include "platform/engine.h"

namespace prowl {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

// A snapshot of the state playing on a layer.
struct AnimatorStateInfo {
  std::string name;  // "" when nothing plays
  int nameHash = 0;  // Animator::StringToHash(name)
  // Fraction of the clip played, 0..1. Looping states wrap to 0; others
  // stay at 1 once they reach their end.
  float normalizedTime = 0;
  float length = 0;  // seconds of the clip at speed 1
  float speed = 1;   // the state's own speed
  bool loop = false;

  bool IsName(const std::string& stateName) const { return !name.empty() && name == stateName; }
};

struct AnimatorRuntime;

class Animator final : public Component {
 public:
  // Content fields.
  std::string controller;  // asset name: animators/<controller>.json
  float speed = 1;         // multiplies every state's speed; 0 freezes
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  Animator();
  ~Animator() override;

  // A stable id for a parameter or state name (the same in every run).
  static int StringToHash(const std::string& name);

  // Parameters, by name or by id. Unknown names and type mismatches warn
  // once per name and change nothing; getters then return false / 0.
  void SetBool(const std::string& name, bool value);
  void SetBool(int id, bool value);
  void SetInteger(const std::string& name, int value);
  void SetInteger(int id, int value);
  void SetFloat(const std::string& name, float value);
  void SetFloat(int id, float value);
  // A trigger stays set until a transition that tests it fires (which
  // consumes it) or until ResetTrigger.
  void SetTrigger(const std::string& name);
  void SetTrigger(int id);
  void ResetTrigger(const std::string& name);
  void ResetTrigger(int id);
  bool GetBool(const std::string& name) const;
  bool GetBool(int id) const;
  int GetInteger(const std::string& name) const;
  int GetInteger(int id) const;
  float GetFloat(const std::string& name) const;
  float GetFloat(int id) const;
  bool HasParameter(const std::string& name) const;
  bool HasParameter(int id) const;

  // Layer 0 is the only layer; any other layer reads as nothing playing.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  std::string GetCurrentStateName() const;
  bool IsName(const std::string& stateName) const;
  // Seconds of the clip playing on layer 0 (0 when nothing plays).
  float currentClipLength() const;

  // Jumps to a state at once (normalisedTime 0..1 into it). Unknown states
  // warn once and change nothing.
  void Play(const std::string& stateName, float normalizedTime = 0);
  // Switches to another controller asset: parameters take its defaults and
  // its default state starts.
  void SetController(const std::string& name);
  // False when the controller is missing, bad or not named.
  bool hasController() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class AnimatorSystem;
  std::unique_ptr<AnimatorRuntime> runtime_;
};

}  // namespace prowl
