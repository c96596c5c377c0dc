#include "player/PlayerTriggerAI.h"

#include "levelplay/GameManager.h"
#include "platform/animation.h"
#include "platform/app.h"
#include "platform/registry.h"

namespace prowl {

Ref<PlayerTriggerAI> PlayerTriggerAI::instance;

void PlayerTriggerAI::Awake() { instance = this; }

void PlayerTriggerAI::Start() {
  gm = GameManager::instance;
  currenthealth = maxhealth;
  anim = GetComponentInChildren<Animator>();
}

Sequence PlayerTriggerAI::PlayerDeath() {
  co_await WaitSeconds{2.0f};
  const int r = Random::Range(1, 100);
  Animator* a = anim.Get();
  if (a) a->SetTrigger(r % 2 != 0 ? "death1" : "death");
  // The clip playing now (the trigger takes effect when the animator next
  // advances). Without an animator, or with nothing playing, there is no
  // clip to wait for: only the extra second.
  const float clip = a ? a->currentClipLength() : 0.0f;
  co_await WaitSeconds{clip + 1.0f};
  Log::Info("Player is dead");
}

void PlayerTriggerAI::Register(Registry& registry) {
  registry.Component<PlayerTriggerAI>("PlayerTriggerAI")
      .Field("maxhealth", &PlayerTriggerAI::maxhealth)
      .Field("damage", &PlayerTriggerAI::damage);
  registry.AddStaticReset([] { instance.Reset(); });
}

}  // namespace prowl
