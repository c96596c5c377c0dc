#pragma once
// A small world for the tiger built in code: flat ground with a wall, a
// sloped ramp, a creature with a collider, the main camera, and a tiger with
// its character mover, animator, controller and strike component. Input is
// driven on the touch layer the way the on-screen controls drive it.
// PlayerScenery is the world without the tiger, for the other controllers.
#include <gtest/gtest.h>

#include <string>

#include "engine/creature_ai/CreatureAiSystem.h"
#include "engine/input/InputSystem.h"
#include "levelplay/AudioScript.h"
#include "platform/animation.h"
#include "platform/creature_ai.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "platform/vcam.h"
#include "player/CheetahController.h"
#include "player/PlayerDamageAISystem.h"
#include "tests/support/EngineFixture.h"

namespace prowl::test {

class PlayerScenery : public EngineTest {
 public:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr int kGroundLayer = 8;
  static constexpr int kPlayerLayer = 6;
  static constexpr int kEnemyLayer = 7;
  static constexpr int kCompanionLayer = 3;

  void SetUp() override {
    EngineTest::SetUp();
    // Flat ground over x, z in [-20, 20], top at y = 0; a wall east of it.
    ground = CreateGameObject("Ground");
    ground->SetLayer(kGroundLayer);
    ground->transform().SetPosition({-20, 0, -20});
    ground->AddComponent<TerrainCollider>()->size = {40, 0, 40};
    wall = CreateGameObject("Wall");
    wall->SetLayer(kGroundLayer);
    wall->transform().SetPosition({10, 1.5f, 0});
    wall->AddComponent<BoxCollider>()->size = {1, 3, 40};
    // A ramp tilted 20 degrees about x, far from the rest, rising northward.
    ramp = CreateGameObject("Ramp");
    ramp->SetLayer(kGroundLayer);
    ramp->transform().SetPosition({-60, 0, 0});
    ramp->transform().SetRotation(Quaternion::Euler(-20, 0, 0));
    ramp->AddComponent<BoxCollider>()->size = {20, 1, 40};

    GameObject* cam = CreateGameObject("MainCamera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();

    GameObject* audioObject = CreateGameObject("Audio");
    audio = audioObject->AddComponent<AudioScript>();
    audio->AttackSound = AudioClip{"attack"};

    GameObject* vcamObject = CreateGameObject("PlayerVcam");
    vcam = vcamObject->AddComponent<VirtualCamera>();
    vcam->fieldOfView = 60;

    GameObject* barObject = CreateGameObject("EnergyBar");
    energy = barObject->AddComponent<Slider>();
    energy->SetMaxValue(100);
    energy->SetValue(100);
  }

  InputSystem& input() { return engine().GetSystem<InputSystem>(); }
  void Tick() { engine().Tick(kDt); }
  void Frames(int n) { engine().Run(n, kDt); }
  void Seconds(float s) { engine().RunFor(s, kDt); }
  // A key tap that reads as "down" in the next frame.
  void TapKey(KeyCode key) {
    input().PressKey(key);
    input().ReleaseKey(key);
  }
  void Stick(float horizontal, float vertical) {
    input().SetAxis("Horizontal", horizontal);
    input().SetAxis("Vertical", vertical);
  }

  // A creature with a capsule body of radius 0.5 that deals no blows.
  CreatureAgent* AddCreature(const std::string& name, Vector3 at, float health = 100) {
    GameObject* go = CreateGameObject(name);
    go->SetLayer(kEnemyLayer);
    go->transform().SetPosition(at);
    auto* body = go->AddComponent<CapsuleCollider>();
    body->radius = 0.5f;
    body->height = 1.6f;
    body->center = {0, 0.8f, 0};
    auto* agent = go->AddComponent<CreatureAgent>();
    agent->maxHealth = health;
    agent->health = health;
    agent->attackDamage = 0;
    return agent;
  }

  const std::vector<CombatTextRecord>& Texts() { return CreatureAiSystem::Current().combatTexts(); }

  GameObject* ground = nullptr;
  GameObject* wall = nullptr;
  GameObject* ramp = nullptr;
  AudioScript* audio = nullptr;
  VirtualCamera* vcam = nullptr;
  Slider* energy = nullptr;
};

class PlayerWorld : public PlayerScenery {
 public:
  void SetUp() override {
    PlayerScenery::SetUp();
    // Built inactive and woken once set up, as the content loader does.
    tiger = CreateGameObject("Tiger");
    tiger->SetActive(false);
    tiger->SetLayer(kPlayerLayer);
    tiger->transform().SetPosition({0, 0.2f, 0});
    mover = tiger->AddComponent<CharacterMover>();
    mover->height = 1.6f;
    mover->center = {0, 0.8f, 0};
    anim = tiger->AddComponent<Animator>();
    anim->controller = "Tiger";
    controller = tiger->AddComponent<CheetahController>();
    controller->GroundLayers = LayerMask{1u << kGroundLayer};
    controller->vcam = vcam;
    controller->EnergyBar = energy;
    cameraRoot = CreateGameObject("CameraRoot", &tiger->transform());
    cameraRoot->transform().SetLocalPosition({0, 1.4f, 0});
    controller->FollowCameraTarget = cameraRoot;
    runningSound = CreateGameObject("RunningSound", &tiger->transform());
    runningSound->SetActive(false);
    controller->Runningsound = runningSound;
    controller->IncreaseFOV = 10;
    controller->FOVtime = 0.5f;
    controller->curve.keys = {{0, 0, 1, 1}, {1, 1, 1, 1}};  // straight line
    strike = tiger->AddComponent<PlayerDamageAISystem>();
    strike->PlayerObject = tiger;
    strike->CoPlayerlayer = LayerMask{1u << kCompanionLayer};
  }

  // Wakes the tiger and lets it settle on the ground.
  void StartTiger(float settleSeconds = 0.5f) {
    tiger->SetActive(true);
    Seconds(settleSeconds);
  }

  Vector3 TigerAt() const { return tiger->transform().position(); }
  float Yaw() const { return tiger->transform().rotation().eulerAngles().y; }
  std::string State() const { return anim->GetCurrentStateName(); }

  GameObject* tiger = nullptr;
  CharacterMover* mover = nullptr;
  Animator* anim = nullptr;
  CheetahController* controller = nullptr;
  GameObject* cameraRoot = nullptr;
  GameObject* runningSound = nullptr;
  PlayerDamageAISystem* strike = nullptr;
};

}  // namespace prowl::test
