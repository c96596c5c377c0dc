#pragma once
// A 60 x 60 plane with a navmesh, a tiger with its vitality, and creatures
// built the way content builds them (inactive, filled, then woken).
#include <string>

#include "levelplay/HealthBarScript.h"
#include "levelplay/PlayerTrigger.h"
#include "platform/animation.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "tests/support/EngineFixture.h"

namespace prowl::test {

class WildlifeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* ground = CreateGameObject("Ground");
    ground->transform().SetPosition({-30, 0, -30});
    ground->AddComponent<TerrainCollider>()->size = {60, 0, 60};
    CreateGameObject("NavMesh")->AddComponent<NavMeshSurface>();

    tiger = CreateGameObject("Tiger");
    tiger->SetTag("Player");
    tiger->SetActive(false);
    tigerCollider = tiger->AddComponent<CapsuleCollider>();
    vitality = tiger->AddComponent<PlayerTrigger>();
    vitality->maxhealth = 100;
    vitality->damage = 10;
    tiger->transform().SetPosition({20, 0, 20});
    tiger->SetActive(true);

    other = CreateGameObject("Rock");
    other->SetTag("Untagged");
    otherCollider = other->AddComponent<BoxCollider>();
  }

  // A creature of type C at `at`, with an agent, the deer controller, a body
  // box and capsule, and (unless told otherwise) a health bar child.
  template <class C>
  C* Creature(Vector3 at, bool withBar = true, bool withAnimator = true) {
    GameObject* go = CreateGameObject("Deer");
    go->SetTag("Enemy");
    go->SetActive(false);
    go->transform().SetPosition(at);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->speed = 2;
    agent->acceleration = 8;
    agent->stoppingDistance = 1;
    if (withAnimator) go->AddComponent<Animator>()->controller = "Deer";
    go->AddComponent<BoxCollider>()->size = {1, 1.5f, 2};
    go->AddComponent<CapsuleCollider>();
    if (withBar) {
      GameObject* barObject = CreateGameObject("HealthBar", &go->transform());
      auto* bar = barObject->AddComponent<HealthBarScript>();
      bar->slider = barObject->AddComponent<Slider>();
    }
    auto* c = go->AddComponent<C>();
    c->maxhealth = 10;
    c->damage = 3;
    c->radius = 10;
    go->SetActive(true);
    engine().Tick(kDt);  // Start
    return c;
  }

  void PlaceTiger(Vector3 at) { tiger->transform().SetPosition(at); }
  int LogCount(const std::string& line) const {
    int n = 0;
    for (const std::string& l : LogTexts()) n += l == line;
    return n;
  }
  static float Speed(const Component& c) {
    return c.gameObject().GetComponent<Animator>()->GetFloat("speed");
  }

  static constexpr float kDt = 0.02f;
  GameObject* tiger = nullptr;
  CapsuleCollider* tigerCollider = nullptr;
  PlayerTrigger* vitality = nullptr;
  GameObject* other = nullptr;
  BoxCollider* otherCollider = nullptr;
};

}  // namespace prowl::test
