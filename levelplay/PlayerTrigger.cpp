#include "levelplay/PlayerTrigger.h"

#include "levelplay/GameManager.h"
#include "levelplay/HealthBarScript.h"
#include "platform/animation.h"
#include "platform/app.h"
#include "platform/registry.h"

namespace prowl {

Ref<PlayerTrigger> PlayerTrigger::instance;

namespace {

// r in [1, 100): odd picks the second variant.
void FireEitherTrigger(Animator* anim, const char* even, const char* odd) {
  int r = Random::Range(1, 100);
  if (anim) anim->SetTrigger(r % 2 != 0 ? odd : even);
}

}  // namespace

void PlayerTrigger::Awake() { instance = this; }

void PlayerTrigger::Start() {
  gm = GameManager::instance;
  if (HealthBarScript* bar = playerHealth.Get())
    bar->SetMaxHealth(maxhealth);
  else
    Log::Warning("PlayerTrigger: no health bar");
  currenthealth = maxhealth;
  anim = GetComponentInChildren<Animator>();
}

void PlayerTrigger::DamagePlayer() {
  // Strikes on a dead tiger would replay hit reactions over its death and
  // push its health below 0.
  if (Playerdead) return;
  FireEitherTrigger(anim.Get(), "hit", "hit1");
  currenthealth -= damage;
  if (HealthBarScript* bar = playerHealth.Get()) bar->SetHealth(currenthealth);
  if (currenthealth <= 0) {
    Playerdead = true;
    currenthealth = 0;
    StartSequence(PlayerDeath());
  }
}

void PlayerTrigger::ShowgamePlayPanel() { StartSequence(HealPlayer()); }

Sequence PlayerTrigger::HealPlayer() {
  if (currenthealth < maxhealth) {
    co_await WaitSeconds(1.5f);
    currenthealth = maxhealth;
    if (HealthBarScript* bar = playerHealth.Get()) bar->SetHealth(maxhealth);
  }
  co_await WaitSeconds(1.0f);
  if (GameManager* manager = gm.Get())
    manager->ShowGamePlayPanel();
  else
    Log::Warning("PlayerTrigger: no GameManager to show the control panel");
}

Sequence PlayerTrigger::PlayerDeath() {
  co_await WaitSeconds(2.0f);
  FireEitherTrigger(anim.Get(), "death", "death1");
  // The clip is the one playing now; a trigger set this frame changes the
  // state only when the animator next advances.
  float clip = anim ? anim->currentClipLength() : 0.0f;
  co_await WaitSeconds(clip + 1.0f);
}

void PlayerTrigger::Register(Registry& registry) {
  registry.Component<PlayerTrigger>("PlayerTrigger")
      .Field("playerHealth", &PlayerTrigger::playerHealth)
      .Field("maxhealth", &PlayerTrigger::maxhealth)
      .Field("damage", &PlayerTrigger::damage)
      .Op("DamagePlayer", &PlayerTrigger::DamagePlayer)
      .Op("ShowgamePlayPanel", &PlayerTrigger::ShowgamePlayPanel);
  registry.AddStaticReset([] { instance.Reset(); });
}

}  // namespace prowl
