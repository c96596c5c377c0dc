#pragma once
// The second player controller: the tiger's movement, jump, ground probe,
// camera and slope steps with its own stamina rule (the bar drains while
// walking too and never stops a sprint), a sprint field-of-view boost on a
// clock, a special attack on a 5.5 s cooldown shown by its button's fill,
// and the eat key. The companion follows a tiger driven by this controller
// and reads its eat flag through `instance`.
#include <string>

#include "platform/timing.h"
#include "player/CreatureLocomotion.h"

namespace prowl {

class Image;
class Registry;
class Slider;

class ThirdPersonController : public CreatureLocomotion {
 public:
  static constexpr float kBoostFieldOfView = 60;
  static constexpr float kCooldownDelay = 0.5f;  // before the button starts to refill
  static constexpr float kRefillSeconds = 5;

  // The last one created; empty once it is gone.
  static Ref<ThirdPersonController> instance;

  float currentFOV = 0;  // resting field of view, taken from vcam at start
  float targetFOV = 0;   // the view at full boost, set at start
  bool walking = false;  // no effect
  bool isFilled = false;  // the special attack is ready (from start)
  Ref<Image> specialbtn;  // its fill shows the cooldown
  Ref<Slider> EnergyBar;  // the stamina; its range is the content's

  // --- Attack and eat flags ---
  bool isNormalAttack = false;
  bool specialattack = false;
  bool canEat = false;  // set by the eat key, never cleared

  float desiretime = 1.5f;  // seconds to the full boost
  float elapsedtime = 0;    // the boost clock
  bool isReached = false;   // the boost clock has passed 1 s

  // Animation-clip events.
  void AttackSound();
  void SpecialSound();

  void Move();
  // One step of the sprint boost (or of its return, once `running` is off).
  void BoostFOV();
  void RotatePlayer();
  void ControlPlayerEnergy();

  // The special attack's cooldown: 0.5 s, then the button refills over 5 s.
  Sequence Wait();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  static void Register(Registry& registry);

 private:
  void StartCooldown();
  SequenceHandle cooldown_;
  bool cooling_ = false;  // from the special attack until the button is full again
};

}  // namespace prowl
