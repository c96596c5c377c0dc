/*
 * Turns the attack flags of a tiger controller on the same object into damage. Start caches the
 * controller and one copy of the hit effect; Update polls the flags, casts a ray from PlayerObject
 * and, when the collider hit carries a CreatureAgent, passes the strike to sound, effect, combat
 * text and agent. m_Timer gates all of this, and only a strike that reaches an agent sets it back
 * to zero.
 */
#include "player/PlayerDamageAISystem.h"

#include <string>

#include "levelplay/AudioScript.h"
#include "platform/app.h"
#include "platform/creature_ai.h"
#include "platform/registry.h"
#include "platform/rendering.h"
#include "player/CheetahController.h"
#include "player/ThirdPersonController.h"

namespace prowl {

namespace {
constexpr Color kStruckColor{1, 0, 0, 1};
constexpr Color kIdleColor{0, 1, 0, 1};

// Climbs to the topmost parent, so the agent is given the whole tiger as its attacker even when
// this component sits on a child.
GameObject& Root(GameObject& go) {
  Transform* t = &go.transform();
  while (t->parent()) t = t->parent();
  return t->gameObject();
}
}  // namespace

void PlayerDamageAISystem::Start() {
  cheetahcontroller = GetComponent<CheetahController>();
  if (!cheetahcontroller) thirdpersoncontroller = GetComponent<ThirdPersonController>();
  if (hitEffectTemplate)
    if (GameObject* copy = Instantiate(hitEffectTemplate)) {
      hiteffectparticle = copy->GetComponentInChildren<ParticleSystem>(true);
      // A copy that starts playing by itself would show the effect before any strike.
      if (ParticleSystem* ps = hiteffectparticle.Get(); ps && ps->isPlaying()) ps->Stop();
    }
}

void PlayerDamageAISystem::Update() {
  m_Timer += Time::deltaTime();
  // Flags go unread during the wait: with AttackTime 1, a press 0.4 s after a strike is not saved
  // up here for later.
  if (m_Timer < AttackTime) return;

  bool normal = false;
  bool special = false;
  if (CheetahController* c = cheetahcontroller.Get()) {
    normal = c->isNormalAttack;
    special = c->specialattack;
  } else if (ThirdPersonController* t = thirdpersoncontroller.Get()) {
    normal = t->isNormalAttack;
    special = t->specialattack;
  } else {
    // No controller, no attack flags to read: no strikes, said once.
    if (!warnedNoController_) {
      warnedNoController_ = true;
      Log::Warning("PlayerDamageAISystem on \"" + gameObject().name() + "\" has no tiger controller: no strikes");
    }
    return;
  }
  if (!normal && !special) {
    LineColor = kIdleColor;
    return;
  }

  GameObject* aim = PlayerObject.Get();
  if (!aim) {
    if (!warnedNoAim_) {
      warnedNoAim_ = true;
      Log::Warning("PlayerDamageAISystem on \"" + gameObject().name() + "\" has no PlayerObject to aim from");
    }
    return;
  }
  const Transform& t = aim->transform();
  // Half the local height lifts the ray off the pivot: a vertical scale of 2 raises it by 1 unit.
  const Vector3 origin = t.position() + Vector3{0, t.localScale().y * 0.5f, 0};
  const LayerMask mask{~CoPlayerlayer.value};
  if (!Physics::Raycast(origin, t.forward(), hit, AttackDistance, mask)) {
    LineColor = kIdleColor;
    return;
  }

  CreatureAgent* agent = hit.collider ? hit.collider->gameObject().GetComponent<CreatureAgent>() : nullptr;
  // A collider without an agent still stops the ray; the timer stays full and LineColor keeps its
  // last value.
  if (!agent) return;
  CreatureAgentComponent = agent;
  LineColor = kStruckColor;

  // The normal attack wins when both flags are up: 5 points by default, not 10 or 15.
  const int amount = normal ? simpleDamageAmount : specialDamageAmount;
  if (AudioScript* audio = AudioScript::instance) audio->PlayAttackSound();
  if (ParticleSystem* effect = hiteffectparticle.Get()) {
    effect->transform().SetPosition(hit.collider->transform().position() + Vector3{0, 1, 0});
    effect->Play();
  }
  CombatText::Show(agent->hitPosition(), std::to_string(amount), false, false, false);
  agent->ApplyDamage(static_cast<float>(amount), AttackerType::Player, &Root(gameObject()),
                     t.forward() * kRagdollForce, false);
  m_Timer = 0.0f;
}

void PlayerDamageAISystem::Register(Registry& registry) {
  registry.Component<PlayerDamageAISystem>("PlayerDamageAISystem")
      .Field("AttackDistance", &PlayerDamageAISystem::AttackDistance)
      .Field("AttackTime", &PlayerDamageAISystem::AttackTime)
      .Field("simpleDamageAmount", &PlayerDamageAISystem::simpleDamageAmount)
      .Field("specialDamageAmount", &PlayerDamageAISystem::specialDamageAmount)
      .Field("CoPlayerlayer", &PlayerDamageAISystem::CoPlayerlayer)
      .Field("hitEffectTemplate", &PlayerDamageAISystem::hitEffectTemplate)
      .Field("PlayerObject", &PlayerDamageAISystem::PlayerObject)
      .Op("PlayHitparticles", &PlayerDamageAISystem::PlayHitparticles);
}

}  // namespace prowl
