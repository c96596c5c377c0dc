#pragma once
// The player tiger's controller: touch input to movement, sprint on a
// stamina bar, jump and fall, slope alignment, the third-person camera orbit
// and the sprint field-of-view boost, and the attack and howl keys.
//
// The level manager takes the play camera from `vcam`; the strike component
// reads `isNormalAttack` and `specialattack`, each up for exactly one pass of
// its per-frame step per key press.
#include <string>

#include "platform/curve.h"
#include "platform/timing.h"
#include "player/CreatureLocomotion.h"

namespace prowl {

class Image;
class Registry;
class Slider;

class CheetahController : public CreatureLocomotion {
 public:
  bool isFilled = false;
  Ref<Image> specialbtn;
  Ref<Slider> EnergyBar;  // the stamina; its range is the content's
  Ref<GameObject> Runningsound;  // active exactly while sprinting

  // --- Attack flags ---
  bool isNormalAttack = false;
  bool specialattack = false;

  // --- Content: sprint boost ---
  float IncreaseFOV = 0.0f;  // degrees added at full boost
  float currentFOV = 0.0f;   // resting field of view, taken from vcam at start
  float FOVtime = 0.0f;      // seconds of the boost
  AnimationCurve curve;      // easing of the boost over 0..1

  // Animation-clip events.
  void SpecialAtackSound();
  void AtackSound();
  void PlayJumpStartSound();
  void PlayJumpEndSound();

  void Move();
  void RotatePlayer();
  void ControlPlayerEnergy();

  // The sprint boost and its return, one step per frame at the end of the frame.
  Sequence targetFOV();
  Sequence normalFOV();

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  static void Register(Registry& registry);
};

}  // namespace prowl
