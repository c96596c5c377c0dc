#pragma once
// The tiger's health against the creature-AI package's creatures: their
// blows land here, the level manager asks for a heal after each kill, and
// the death sequence leads to LevelFailedFunction (called from the death
// animation's content through PlayerDeathFunction).
#include "platform/engine.h"
#include "platform/timing.h"
#include "platform/tween.h"

namespace prowl {

class Animator;
class GameManager;
class HealthBarScript;
class Image;
class ParticleSystem;
class Registry;
class Text;

class PlayerHealthSystem : public Component {
 public:
  // True from the tiger's death until the next tiger starts; creature agents
  // start no blow while it is set.
  static bool playerDead;

  // --- Content ---
  int MaxtHealth = 100;                // starting and full health
  Ref<HealthBarScript> playerHealth;   // optional: bar updates are skipped without it
  Prefab healparticle;                 // the healing effect
  Ref<Image> hiteffectimag;            // full-screen red hit overlay
  Ref<Text> healthtext;                // the health number
  Ref<GameObject> healthimprovetext;   // the health-gain label
  Event DamageEvent;                   // every blow the tiger survives

  // --- State ---
  int CurrentHealth = 0;
  Ref<Animator> anim;             // the tiger's, taken at Start
  Ref<ParticleSystem> healparti;  // the instance of healparticle, made at Start
  Ref<GameManager> gm;            // GameManager::instance, taken at Start

  static constexpr int kHealPerKill = 20;
  static constexpr float kOverlayAlpha = 0.4f;

  // A creature's blow. Survived: number, hit reaction, overlay, bar,
  // DamageEvent. Lethal: health 0, playerDead, and PlayerDeath starts again
  // on every lethal blow.
  void DamagePlayer(int DamageAmount);
  // Bar = CurrentHealth (when there is a bar).
  void SetPlayerHealth();
  // After a kill while creatures remain: starts HealPlayer.
  void PlayerHealingSys();
  // Bound to the end of the death animation: the level fails.
  void PlayerDeathFunction();
  // Hit overlay: hit cue, fade in to kOverlayAlpha over 1 s; 1.1 s later
  // HitImagealphaDecr fades it out over 0.7 s.
  void BloodOverlayAlphaIncre();
  void HitImagealphaDecr();

  // 2 s; at full health the control panel returns at once. Otherwise up to
  // kHealPerKill points, the label and the heal effect; 0.5 s later the
  // number and bar; 2 s later the label goes and the control panel returns.
  // A dead tiger is not healed, nor is the panel shown.
  Sequence HealPlayer();
  // Play camera off, death camera on; 1.5 s; the death trigger.
  Sequence PlayerDeath();

  void Start() override;
  // Water kills at once, health unchanged.
  void OnTriggerEnter(Collider& other) override;

  static void Register(Registry& registry);

 private:
  void ShowHealth();
  void Die();

  Tween overlayTween_;
};

}  // namespace prowl
