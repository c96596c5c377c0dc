#pragma once
// The player world with a tiger driven by the second controller, its special
// attack button and strike component; and that world with a navmesh, a
// companion (mover, animator, follower, navigation agent, trigger zone, fight
// and health) and roaming creatures for it to meet.
#include <filesystem>
#include <string>

#include "platform/navigation.h"
#include "player/CoplayerAttack.h"
#include "player/PlayerTriggerAI.h"
#include "player/ThirdPersonController.h"
#include "player/ThirdPersonControllerAI.h"
#include "tests/player/PlayerFixture.h"
#include "wildlife/NavmeshMovement.h"

namespace prowl::test {

class SecondTigerWorld : public PlayerScenery {
 public:
  // Animator controllers of the second tiger and the companion.
  std::filesystem::path ContentDir() const override { return PROWL_FIXTURES_DIR "/player"; }

  void SetUp() override {
    PlayerScenery::SetUp();
    button = CreateGameObject("SpecialButton")->AddComponent<Image>();

    tiger = CreateGameObject("Tiger");
    tiger->SetActive(false);
    tiger->SetTag("Player");
    tiger->SetLayer(kPlayerLayer);
    tiger->transform().SetPosition({0, 0.2f, 0});
    mover = tiger->AddComponent<CharacterMover>();
    mover->height = 1.6f;
    mover->center = {0, 0.8f, 0};
    anim = tiger->AddComponent<Animator>();
    anim->controller = "SecondTiger";
    controller = tiger->AddComponent<ThirdPersonController>();
    controller->GroundLayers = LayerMask{1u << kGroundLayer};
    controller->vcam = vcam;
    controller->EnergyBar = energy;
    controller->specialbtn = button;
    GameObject* cameraRoot = CreateGameObject("CameraRoot", &tiger->transform());
    cameraRoot->transform().SetLocalPosition({0, 1.4f, 0});
    controller->FollowCameraTarget = cameraRoot;
    strike = tiger->AddComponent<PlayerDamageAISystem>();
    strike->PlayerObject = tiger;
    strike->CoPlayerlayer = LayerMask{1u << kCompanionLayer};
  }

  void StartTiger(float settleSeconds = 0.5f) {
    tiger->SetActive(true);
    Seconds(settleSeconds);
  }
  std::string State() const { return anim->GetCurrentStateName(); }

  Image* button = nullptr;
  GameObject* tiger = nullptr;
  CharacterMover* mover = nullptr;
  Animator* anim = nullptr;
  ThirdPersonController* controller = nullptr;
  PlayerDamageAISystem* strike = nullptr;
};

class CompanionWorld : public SecondTigerWorld {
 public:
  // One physics step a frame, so clocks counted in physics steps read in frames.
  static constexpr float kStep = Time::kFixedDeltaTime;
  static constexpr float kZoneRadius = 5;

  void SetUp() override {
    SecondTigerWorld::SetUp();
    CreateGameObject("NavMesh")->AddComponent<NavMeshSurface>();

    companion = CreateGameObject("Companion");
    companion->SetActive(false);
    companion->SetLayer(kCompanionLayer);
    companionMover = companion->AddComponent<CharacterMover>();
    companionMover->height = 1.2f;
    companionMover->center = {0, 0.6f, 0};
    companionAnim = companion->AddComponent<Animator>();
    companionAnim->controller = "Companion";
    follower = companion->AddComponent<ThirdPersonControllerAI>();
    follower->GroundLayers = LayerMask{1u << kGroundLayer};
    follower->mainPlayer = controller;
    agent = companion->AddComponent<NavMeshAgent>();
    agent->SetEnabled(false);  // following: the mover drives
    auto* zone = companion->AddComponent<SphereCollider>();
    zone->isTrigger = true;
    zone->radius = kZoneRadius;
    fight = companion->AddComponent<CoplayerAttack>();
    health = companion->AddComponent<PlayerTriggerAI>();
    health->maxhealth = 50;
  }

  // Wakes the tiger at `tigerAt` and the companion at `at`.
  void StartBoth(Vector3 at, Vector3 tigerAt = {0, 0.2f, 0}) {
    tiger->transform().SetPosition(tigerAt);
    companion->transform().SetPosition(at);
    tiger->SetActive(true);
    companion->SetActive(true);
  }

  // A roaming creature that stands still (its agent's speed is 0), with a
  // body box and capsule; health 3 x its hit of 3 by default.
  NavmeshMovement* Deer(Vector3 at, int maxhealth = 9) {
    GameObject* go = CreateGameObject("Deer");
    go->SetTag("Enemy");
    go->SetLayer(kEnemyLayer);
    go->SetActive(false);
    go->transform().SetPosition(at);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->speed = 0;
    a->stoppingDistance = 1;
    go->AddComponent<BoxCollider>()->size = {1, 1.5f, 2};
    go->AddComponent<CapsuleCollider>();
    auto* d = go->AddComponent<NavmeshMovement>();
    d->maxhealth = maxhealth;
    d->damage = 3;
    d->radius = 2;
    go->SetActive(true);
    return d;
  }

  void Step() { engine().Tick(kStep); }
  void StepFor(float seconds) { engine().RunFor(seconds, kStep); }
  int LogCount(const std::string& line) const {
    int n = 0;
    for (const std::string& l : LogTexts()) n += l == line;
    return n;
  }
  static float FlatDistance(const GameObject& a, const GameObject& b) {
    Vector3 d = a.transform().position() - b.transform().position();
    d.y = 0;
    return d.magnitude();
  }
  bool Engaged() const { return agent->enabled() && !companionMover->enabled(); }

  GameObject* companion = nullptr;
  CharacterMover* companionMover = nullptr;
  Animator* companionAnim = nullptr;
  ThirdPersonControllerAI* follower = nullptr;
  NavMeshAgent* agent = nullptr;
  CoplayerAttack* fight = nullptr;
  PlayerTriggerAI* health = nullptr;
};

}  // namespace prowl::test
