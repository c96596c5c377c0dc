/*
 * Keeps the tiger's health and shows its changes through text, bar, overlay, animation and
 * particles. DamagePlayer either plays the hit reaction or ends in Die, which water contact enters
 * directly; PlayerHealingSys runs the recovery after a kill. The shared playerDead flag is tested
 * after the waits in the healing sequence, so a death in between stops it. GameManager supplies
 * the death camera, the control panel and the level failure.
 */
#include "levelplay/PlayerHealthSystem.h"

#include <algorithm>
#include <string>

#include "levelplay/AudioScript.h"
#include "levelplay/GameManager.h"
#include "levelplay/HealthBarScript.h"
#include "platform/animation.h"
#include "platform/app.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "platform/vcam.h"
#include "levelplay/TigerController.h"

namespace prowl {

// A static value survives a scene reload, so Start and the registry's reset both clear it;
// otherwise the next tiger would begin as dead.
bool PlayerHealthSystem::playerDead = false;

namespace {

// r in [1, 100): odd picks the second variant.
void FireEitherTrigger(Animator* anim, const char* even, const char* odd) {
  // Of the values 1 to 99, 50 are odd and 49 even, so the two animations are almost equally
  // likely.
  int r = Random::Range(1, 100);
  if (anim) anim->SetTrigger(r % 2 != 0 ? odd : even);
}

void ShowControlPanel(GameManager* manager) {
  if (manager)
    manager->ShowGamePlayPanel();
  else
    Log::Warning("PlayerHealthSystem: no GameManager to show the control panel");
}

}  // namespace

void PlayerHealthSystem::Start() {
  gm = GameManager::instance;
  if (healparticle) {
    if (GameObject* effect = Instantiate(healparticle)) {
      ParticleSystem* particles = effect->GetComponentInChildren<ParticleSystem>(true);
      if (particles && particles->isPlaying()) particles->Stop();
      healparti = particles;
    }
  }
  CurrentHealth = MaxtHealth;
  ShowHealth();
  if (HealthBarScript* bar = playerHealth.Get()) bar->SetMaxHealth(CurrentHealth);
  anim = GetComponentInChildren<Animator>();
  playerDead = false;
}

void PlayerHealthSystem::DamagePlayer(int DamageAmount) {
  // Subtracting a negative amount would raise the health. Zero passes and still plays the hit
  // reaction.
  if (DamageAmount < 0) {
    Log::Warning("PlayerHealthSystem: ignored a blow of " + std::to_string(DamageAmount));
    return;
  }
  CurrentHealth -= DamageAmount;
  if (CurrentHealth > 0) {
    ShowHealth();
    FireEitherTrigger(anim.Get(), "hit", "hit1");
    BloodOverlayAlphaIncre();
    SetPlayerHealth();
    DamageEvent.Invoke();
    return;
  }
  // A blow of 30 at health 25 gives -5, which is stored as 0 so that neither the text nor the bar
  // shows a negative value.
  CurrentHealth = 0;
  ShowHealth();
  SetPlayerHealth();
  Die();
}

void PlayerHealthSystem::SetPlayerHealth() {
  if (HealthBarScript* bar = playerHealth.Get()) bar->SetHealth(CurrentHealth);
}

void PlayerHealthSystem::PlayerHealingSys() { StartSequence(HealPlayer()); }

// Die starts only the camera change and the animation; the level is failed by a separate call to
// this registered operation.
void PlayerHealthSystem::PlayerDeathFunction() {
  if (GameManager* manager = gm.Get())
    manager->LevelFailedFunction();
  else
    Log::Warning("PlayerHealthSystem: no GameManager to fail the level");
}

void PlayerHealthSystem::BloodOverlayAlphaIncre() {
  if (AudioScript* audio = AudioScript::instance.Get()) audio->playHitSound();
  Image* overlay = hiteffectimag.Get();
  if (!overlay) return;
  overlay->gameObject().SetActive(true);
  // Stops a fade left from an earlier hit, so two tweens do not pull on the same alpha. The
  // fade-in takes 1.0 second and the fade-out is due at 1.1, so a single hit's overlay has faded
  // after 1.8 seconds.
  overlayTween_.Kill();
  overlayTween_ = Tweens::Fade(*overlay, kOverlayAlpha, 1.0f);
  Invoke("HitImagealphaDecr", 1.1f);
}

void PlayerHealthSystem::HitImagealphaDecr() {
  Image* overlay = hiteffectimag.Get();
  if (!overlay) return;
  overlayTween_.Kill();
  overlayTween_ = Tweens::Fade(*overlay, 0.0f, 0.7f);
}

Sequence PlayerHealthSystem::HealPlayer() {
  // A kill sequence can end after the tiger died, and it can die while it
  // heals: a dead tiger stays dead and the failure screen keeps the control
  // panel hidden.
  co_await WaitSeconds(2.0f);
  if (playerDead) co_return;
  // Full health needs no healing, but the kill hid the control panel, so it must still be shown.
  if (CurrentHealth >= MaxtHealth) {
    ShowControlPanel(gm.Get());
    co_return;
  }
  // The health rises now, while the text and bar follow half a second later. A blow in between is
  // taken from the healed value.
  CurrentHealth = std::min(CurrentHealth + kHealPerKill, MaxtHealth);
  if (GameObject* label = healthimprovetext.Get()) label->SetActive(true);
  if (ParticleSystem* effect = healparti.Get()) {
    effect->transform().SetPosition(transform().position());
    effect->Play();
  }
  co_await WaitSeconds(0.5f);
  if (!playerDead) {
    ShowHealth();
    SetPlayerHealth();
    co_await WaitSeconds(2.0f);
  }
  // Runs even if the tiger died during the waits, so the label does not stay on screen.
  if (GameObject* label = healthimprovetext.Get()) label->SetActive(false);
  if (!playerDead) ShowControlPanel(gm.Get());
}

Sequence PlayerHealthSystem::PlayerDeath() {
  if (TigerController* controller = GetComponent<TigerController>())
    if (VirtualCamera* cam = controller->vcam.Get()) cam->gameObject().SetActive(false);
  GameManager* manager = gm.Get();
  if (manager && manager->DeathVcam)
    manager->DeathVcam->SetActive(true);
  else
    Log::Warning("PlayerHealthSystem: no death camera");
  co_await WaitSeconds(1.5f);
  FireEitherTrigger(anim.Get(), "death", "death1");
}

void PlayerHealthSystem::OnTriggerEnter(Collider& other) {
  // Water kills at any health, without the hit reaction or DamageEvent.
  if (other.gameObject().CompareTag("water")) Die();
}

void PlayerHealthSystem::Die() {
  // Set for water too, so the creatures stop striking a drowned tiger.
  playerDead = true;
  StartSequence(PlayerDeath());
}

void PlayerHealthSystem::ShowHealth() {
  if (Text* label = healthtext.Get()) label->text = std::to_string(CurrentHealth);
}

void PlayerHealthSystem::Register(Registry& registry) {
  // HitImagealphaDecr is listed although it is an internal step, since BloodOverlayAlphaIncre
  // invokes it by that name.
  registry.Component<PlayerHealthSystem>("PlayerHealthSystem")
      .Field("MaxtHealth", &PlayerHealthSystem::MaxtHealth)
      .Field("playerHealth", &PlayerHealthSystem::playerHealth)
      .Field("healparticle", &PlayerHealthSystem::healparticle)
      .Field("hiteffectimag", &PlayerHealthSystem::hiteffectimag)
      .Field("healthtext", &PlayerHealthSystem::healthtext)
      .Field("healthimprovetext", &PlayerHealthSystem::healthimprovetext)
      .Field("DamageEvent", &PlayerHealthSystem::DamageEvent)
      .Op("DamagePlayer", &PlayerHealthSystem::DamagePlayer)
      .Op("SetPlayerHealth", &PlayerHealthSystem::SetPlayerHealth)
      .Op("PlayerHealingSys", &PlayerHealthSystem::PlayerHealingSys)
      .Op("PlayerDeathFunction", &PlayerHealthSystem::PlayerDeathFunction)
      .Op("BloodOverlayAlphaIncre", &PlayerHealthSystem::BloodOverlayAlphaIncre)
      .Op("HitImagealphaDecr", &PlayerHealthSystem::HitImagealphaDecr);
  registry.AddStaticReset([] { playerDead = false; });
}

}  // namespace prowl
