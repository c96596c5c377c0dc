#pragma once
// Playback of one Animator: parameter values, the current state and its
// time, clip events crossed and the transitions taken. Knows nothing of
// objects: clip events go out through a callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace prowl {

struct AnimatorRuntime {
  // The asset name the runtime was set up for; compared with the
  // Animator's controller field so a changed name reloads.
  std::string loadedName;
  bool loaded = false;
  std::shared_ptr<const AnimatorController> controller;  // null: empty controller
  std::vector<AnimatorParameter> values;                  // parallel to controller->parameters

  int state = -1;
  // Normalised time since the state was entered, not wrapped: loops count
  // cycles, so events and exit times can be found by crossing.
  double progress = 0;
  bool entered = false;     // the next step still covers time 0
  uint64_t generation = 0;  // bumps on every state change

  // Takes the controller's defaults and its default state.
  void Reset(std::shared_ptr<const AnimatorController> c);
  void Enter(int newState, double normalizedTime);

  // Advances by dt seconds (already scaled by the Animator's speed), fires
  // the clip events crossed, then takes at most one transition. `fire`
  // returns false to stop the step (the Animator went away or changed
  // state from inside the event).
  void Step(float dt, const std::function<bool(const AnimatorClipEvent&)>& fire);

  const AnimatorStateDef* current() const;
  float normalizedTime() const;

 private:
  bool Passes(const AnimatorTransition& t, double lower, double upper) const;
  void Take(const AnimatorTransition& t);
};

}  // namespace prowl
