#pragma once
// Keyboard animation rig: drives an animal model's controller through its
// clips from keys. Each rule of the rig is a row of kRigRows (Snowleopard.cpp);
// every frame the rows run in order. The rig moves nothing itself.
// Snowleopard1 is the same rig under a second name.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/timing.h"

namespace prowl {

class Animator;
class Registry;

// One rule of the rig: when it fires, its writes go to the controller in
// order, then its side effect runs.
struct RigRow {
  enum class When { Always, Held, Pressed, AnyReleased, TimeAbove };
  enum class Effect { None, ResetTime, StartRun };
  struct Write {
    const char* parameter;
    bool value;
  };

  int step;                      // the rule's number in the rig's table
  When when;
  std::vector<KeyCode> keys;     // the key, or any of these for AnyReleased
  KeyCode alsoHeld = KeyCode::None;  // a modifier that must be held too
  float timeAbove = -1;          // and `time` must be above this (< 0: no test)
  std::vector<Write> writes;
  Effect effect = Effect::None;
  int within = 0;                // a sub-rule, tried only right after this step fired
};

// The rig's rows in the order they run each frame.
const std::vector<RigRow>& SnowleopardRows();

class Snowleopard : public Component {
 public:
  // The model's controller, taken before the first frame.
  Ref<Animator> snowleopard;
  // A frame counter in hundredths: +0.01 every frame, whatever the frame time.
  float time = 0;

  static constexpr float kRunDelay = 0.5f;  // seconds of game time

  void Start() override;
  void Update() override;

  static void Register(Registry& registry);

 private:
  bool Fires(const RigRow& row) const;
  void Apply(const RigRow& row);
  Sequence run();
};

class Snowleopard1 : public Snowleopard {};

}  // namespace prowl
