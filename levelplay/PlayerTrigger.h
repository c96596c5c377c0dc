#pragma once
// The tiger's health against the game's own roaming creatures, which strike
// it through `instance`. Its death plays the death animation only; it does
// not end the level.
#include "platform/engine.h"
#include "platform/timing.h"

namespace prowl {

class Animator;
class GameManager;
class HealthBarScript;
class Registry;

class PlayerTrigger : public Component {
 public:
  // Set at creation; empty once this tiger is gone.
  static Ref<PlayerTrigger> instance;

  // --- Content ---
  Ref<HealthBarScript> playerHealth;
  int maxhealth = 0;  // starting and full health
  int damage = 0;     // lost per strike

  // --- State (read by the roaming creatures) ---
  int currenthealth = 0;
  bool Playerdead = false;  // set once, at the lethal strike
  Ref<GameManager> gm;      // GameManager::instance, taken at Start
  Ref<Animator> anim;       // the tiger's, taken at Start

  // One strike of `damage`: a hit reaction ("hit"/"hit1"), the bar follows
  // (unclamped), and a lethal strike starts PlayerDeath. Once dead, strikes
  // are ignored.
  void DamagePlayer();
  // Starts the full heal (bound in content only).
  void ShowgamePlayPanel();

  // Below full: 1.5 s, back to full; then 1 s and the control panel returns.
  Sequence HealPlayer();
  // 2 s; the death trigger ("death"/"death1"); the death clip plus 1 s.
  Sequence PlayerDeath();

  void Awake() override;
  void Start() override;

  static void Register(Registry& registry);
};

}  // namespace prowl
