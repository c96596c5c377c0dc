#pragma once
// The companion's health and its death sequence. Nothing in the game lowers
// the health or starts the death yet; both are here for content to use.
#include "platform/engine.h"
#include "platform/timing.h"

namespace prowl {

class Animator;
class GameManager;
class Registry;

class PlayerTriggerAI : public Component {
 public:
  // The last companion created; empty once it is gone.
  static Ref<PlayerTriggerAI> instance;

  Ref<GameManager> gm;  // GameManager::instance, taken at Start
  Ref<Animator> anim;
  int maxhealth = 0;
  int damage = 0;
  int currenthealth = 0;
  bool Playerdead = false;

  // 2 s; a death trigger ("death" or "death1"); the clip then playing plus
  // 1 s; "Player is dead".
  Sequence PlayerDeath();

  void Awake() override;
  void Start() override;

  static void Register(Registry& registry);
};

}  // namespace prowl
