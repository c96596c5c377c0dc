// The tiger's frame: controller (input, jump and gravity, ground probe,
// movement through the character mover, slope ray, stamina, camera orbit)
// and the strike probe, among 100 creatures' colliders.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "game/RegisterGame.h"
#include "platform/animation.h"
#include "platform/creature_ai.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "platform/vcam.h"
#include "player/CheetahController.h"
#include "player/PlayerDamageAISystem.h"

namespace prowl {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct TigerWorld {
  std::unique_ptr<Engine> engine;
  CheetahController* controller = nullptr;
  PlayerDamageAISystem* strike = nullptr;
  int frame = 0;

  explicit TigerWorld(int creatures) {
    auto dir = std::filesystem::temp_directory_path() / "prowl-bench-player";
    std::filesystem::create_directories(dir);
    EngineOptions o;
    o.dataDir = dir;
    o.contentDir = PROWL_CONTENT_DIR;
    o.registerKinds = RegisterEngineKinds;
    o.registerGame = [](Registry& r) { RegisterGame(r); };
    engine = std::make_unique<Engine>(o);

    GameObject* ground = CreateGameObject("Ground");
    ground->SetLayer(8);
    ground->transform().SetPosition({-50, 0, -50});
    ground->AddComponent<TerrainCollider>()->size = {100, 0, 100};
    // Creatures on a grid around the tiger, every fourth row near its path.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(creatures))));
    for (int i = 0; i < creatures; ++i) {
      GameObject* c = CreateGameObject("Creature");
      c->SetLayer(7);
      c->transform().SetPosition({(i % side - side / 2) * 5.0f + 2.5f, 0, (i / side - side / 2) * 5.0f + 2.5f});
      auto* body = c->AddComponent<CapsuleCollider>();
      body->radius = 0.5f;
      body->height = 1.6f;
      body->center = {0, 0.8f, 0};
      auto* agent = c->AddComponent<CreatureAgent>();
      agent->maxHealth = agent->health = 1e9f;
      agent->attackDamage = 0;
    }
    GameObject* cam = CreateGameObject("MainCamera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    auto* vcam = CreateGameObject("PlayerVcam")->AddComponent<VirtualCamera>();
    auto* bar = CreateGameObject("EnergyBar")->AddComponent<Slider>();
    bar->SetMaxValue(100);
    bar->SetValue(100);

    GameObject* tiger = CreateGameObject("Tiger");
    tiger->SetActive(false);
    tiger->SetLayer(6);
    tiger->transform().SetPosition({0, 0.2f, 0});
    auto* mover = tiger->AddComponent<CharacterMover>();
    mover->height = 1.6f;
    mover->center = {0, 0.8f, 0};
    tiger->AddComponent<Animator>()->controller = "Tiger";
    controller = tiger->AddComponent<CheetahController>();
    controller->GroundLayers = LayerMask{1u << 8};
    controller->vcam = vcam;
    controller->EnergyBar = bar;
    controller->FollowCameraTarget = CreateGameObject("CameraRoot", &tiger->transform());
    controller->IncreaseFOV = 10;
    controller->FOVtime = 0.5f;
    controller->curve.keys = {{0, 0, 1, 1}, {1, 1, 1, 1}};
    strike = tiger->AddComponent<PlayerDamageAISystem>();
    strike->PlayerObject = tiger;
    tiger->SetActive(true);
    engine->Run(60, kDt);
  }

  // This frame's touch input: a slow circle, a look sweep, a strike now and then.
  void Steer() {
    InputSystem& input = engine->GetSystem<InputSystem>();
    const float a = frame * 0.01f;
    input.SetAxis("Horizontal", std::sin(a));
    input.SetAxis("Vertical", std::cos(a));
    input.SetAxis("Mouse X", 30.0f * std::sin(a * 3));
    if (frame % 30 == 0) {
      input.PressKey(KeyCode::P);
      input.ReleaseKey(KeyCode::P);
    }
    ++frame;
  }
};

// The tiger's own call moments for one frame (Update of both components and
// the camera orbit in LateUpdate), everything else in the frame left out.
void BM_TigerFrameStep(benchmark::State& state) {
  TigerWorld world(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    world.Steer();
    // The rest of the frame (input edges, physics step, animator, camera)
    // without the tiger's own moments, which are timed below.
    world.controller->SetEnabled(false);
    world.strike->SetEnabled(false);
    world.engine->Tick(kDt);
    world.controller->SetEnabled(true);
    world.strike->SetEnabled(true);
    // Timed by hand: pausing the benchmark's own clock costs more than a step.
    const auto start = std::chrono::steady_clock::now();
    world.controller->Update();
    world.strike->Update();
    world.controller->LateUpdate();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_TigerFrameStep)->Arg(0)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole engine frame with the tiger and the 100 creatures in it.
void BM_TigerSceneFrame(benchmark::State& state) {
  TigerWorld world(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    world.Steer();
    world.engine->Tick(kDt);
  }
}
BENCHMARK(BM_TigerSceneFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl

BENCHMARK_MAIN();
