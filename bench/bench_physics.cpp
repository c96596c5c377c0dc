// Costs of the collision world: queries among static colliders, a fixed step
// with many moving detection triggers, triggers resting on a big terrain,
// and tearing a large world down.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "platform/physics.h"

namespace prowl {
namespace {

constexpr float kArea = 500;  // the world spans [0, kArea] in x and z
constexpr int kPlayerLayer = 6;
constexpr int kCreatureLayer = 7;

std::filesystem::path BenchDir() {
  auto p = std::filesystem::temp_directory_path() / "prowl-bench-physics";
  std::filesystem::create_directories(p);
  return p;
}

std::unique_ptr<Engine> MakeEngine() {
  EngineOptions o;
  o.dataDir = BenchDir();
  o.contentDir = PROWL_CONTENT_DIR;
  o.registerKinds = RegisterEngineKinds;
  return std::make_unique<Engine>(o);
}

BoxCollider* AddBox(Vector3 at, Vector3 size, bool trigger = false) {
  GameObject* go = CreateGameObject("Box");
  go->transform().SetPosition(at);
  auto* b = go->AddComponent<BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  return b;
}

void AddObstacles(std::mt19937& rng, int n) {
  std::uniform_real_distribution<float> pos(0, kArea), size(1, 4);
  for (int i = 0; i < n; ++i) AddBox({pos(rng), 1, pos(rng)}, {size(rng), 2, size(rng)});
}

// Raycast and CheckSphere among 1,000 static boxes (plus nothing moving).
void BM_RaycastAmongStatic(benchmark::State& state) {
  auto engine = MakeEngine();
  std::mt19937 rng(7);
  AddObstacles(rng, static_cast<int>(state.range(0)));
  std::uniform_real_distribution<float> pos(0, kArea), angle(0, 6.2831853f);
  std::vector<std::pair<Vector3, Vector3>> rays;
  for (int i = 0; i < 256; ++i) {
    const float a = angle(rng);
    rays.push_back({{pos(rng), 1, pos(rng)}, {std::cos(a), 0, std::sin(a)}});
  }
  engine->Tick(0.02f);
  size_t i = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    const auto& r = rays[i++ & 255];
    hits += Physics::Raycast(r.first, r.second, hit, 50.0f);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAmongStatic)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CheckSphereAmongStatic(benchmark::State& state) {
  auto engine = MakeEngine();
  std::mt19937 rng(7);
  AddObstacles(rng, static_cast<int>(state.range(0)));
  std::uniform_real_distribution<float> pos(0, kArea);
  std::vector<Vector3> centres;
  for (int i = 0; i < 256; ++i) centres.push_back({pos(rng), 1, pos(rng)});
  engine->Tick(0.02f);
  size_t i = 0, hits = 0;
  for (auto _ : state) hits += Physics::CheckSphere(centres[i++ & 255], 2.0f);
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CheckSphereAmongStatic)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One fixed step: 200 static obstacles, a player capsule walking a circle
// with CharacterMover::Move, and N creatures, each a solid sphere with an
// r = 8 detection trigger, wandering over 500 x 500. range(1) = 1: the
// creature layer does not meet itself (as detection triggers are set up);
// 0: every layer meets every layer.
void BM_FixedStepCreatures(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool apart = state.range(1) != 0;
  auto engine = MakeEngine();
  if (apart) engine->layers().SetMeet(kCreatureLayer, kCreatureLayer, false);
  std::mt19937 rng(11);
  AddObstacles(rng, 200);
  GameObject* player = CreateGameObject("Player");
  player->SetLayer(kPlayerLayer);
  player->transform().SetPosition({kArea / 2 + 20, 0.1f, kArea / 2});
  auto* mover = player->AddComponent<CharacterMover>();

  struct Creature {
    Transform* t;
    Vector3 p, v;
  };
  std::vector<Creature> creatures;
  std::uniform_real_distribution<float> pos(0, kArea), speed(-3, 3);
  for (int i = 0; i < n; ++i) {
    GameObject* go = CreateGameObject("Creature");
    go->SetLayer(kCreatureLayer);
    Vector3 p{pos(rng), 1, pos(rng)};
    go->transform().SetPosition(p);
    go->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* detection = go->AddComponent<SphereCollider>();
    detection->radius = 8;
    detection->isTrigger = true;
    creatures.push_back({&go->transform(), p, {speed(rng), 0, speed(rng)}});
  }
  auto& physics = engine->GetSystem<PhysicsSystem>();
  float angle = 0;
  // Where a frame goes, in µs: the creatures' own transform writes, the
  // world's sync of what moved, the player's move, and the engine's tick
  // (the fixed step and its callbacks).
  double write = 0, sync = 0, move = 0, tick = 0;
  auto now = [] { return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
  auto frame = [&] {
    constexpr float dt = Time::kFixedDeltaTime;
    const double t0 = now();
    for (Creature& c : creatures) {
      c.p += c.v * dt;
      if (c.p.x < 0 || c.p.x > kArea) c.v.x = -c.v.x;
      if (c.p.z < 0 || c.p.z > kArea) c.v.z = -c.v.z;
      c.t->SetPosition(c.p);
    }
    const double t1 = now();
    physics.Sync();  // the move would sync first anyway: timed on its own
    const double t2 = now();
    angle += 0.01f;
    mover->Move(Vector3{-std::sin(angle), 0, std::cos(angle)} * (20 * 0.01f) + Vector3{0, -0.05f, 0});
    const double t3 = now();
    engine->Tick(dt);
    const double t4 = now();
    write += t1 - t0;
    sync += t2 - t1;
    move += t3 - t2;
    tick += t4 - t3;
  };
  for (int i = 0; i < 10; ++i) frame();
  write = sync = move = tick = 0;
  for (auto _ : state) frame();
  const double frames = static_cast<double>(state.iterations());
  state.counters["write_us"] = write / frames;
  state.counters["sync_us"] = sync / frames;
  state.counters["move_us"] = move / frames;
  state.counters["tick_us"] = tick / frames;
  state.counters["pairs"] = static_cast<double>(physics.pairCount());
  state.counters["tested"] = static_cast<double>(physics.pairsTestedLastStep());
}
BENCHMARK(BM_FixedStepCreatures)
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Unit(benchmark::kMicrosecond);

// Ten static water triggers resting on a 257 x 257 heightfield, nothing
// moving: the step costs their stays, not the terrain.
void BM_WaterTriggersOnTerrain(benchmark::State& state) {
  auto engine = MakeEngine();
  GameObject* ground = CreateGameObject("Terrain");
  auto* terrain = ground->AddComponent<TerrainCollider>();
  terrain->size = {kArea, 20, kArea};
  terrain->resolution = 257;
  terrain->heights.resize(257 * 257);
  for (int z = 0; z < 257; ++z)
    for (int x = 0; x < 257; ++x)
      terrain->heights[z * 257 + x] = 0.5f + 0.25f * std::sin(x * 0.05f) * std::cos(z * 0.07f);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> pos(50, kArea - 50);
  for (int i = 0; i < 10; ++i) AddBox({pos(rng), 10, pos(rng)}, {30, 4, 30}, true)->gameObject().SetTag("water");
  engine->Tick(0.02f);
  auto& physics = engine->GetSystem<PhysicsSystem>();
  for (auto _ : state) engine->Tick(0.02f);
  state.counters["pairs"] = static_cast<double>(physics.pairCount());
  state.counters["tested"] = static_cast<double>(physics.pairsTestedLastStep());
}
BENCHMARK(BM_WaterTriggersOnTerrain)->Unit(benchmark::kMicrosecond);

// Destroying an engine holding 10,000 boxes and 10,000 triggers, each its
// own scene root, strewn over 500 x 500 so that many overlap.
void BM_TeardownBoxesAndTriggers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = MakeEngine();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(0, kArea);
    for (int i = 0; i < n; ++i) AddBox({pos(rng), 1, pos(rng)}, {2, 2, 2});
    for (int i = 0; i < n; ++i) AddBox({pos(rng), 1, pos(rng)}, {4, 4, 4}, true);
    engine->Tick(0.02f);
    state.counters["pairs"] = static_cast<double>(engine->GetSystem<PhysicsSystem>().pairCount());
    state.ResumeTiming();
    engine.reset();
  }
}
BENCHMARK(BM_TeardownBoxesAndTriggers)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same 20,000 roots without colliders: the engine's own share of the
// teardown above.
void BM_TeardownPlainObjects(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = MakeEngine();
    for (int i = 0; i < n; ++i) CreateGameObject("Box");
    engine->Tick(0.02f);
    state.ResumeTiming();
    engine.reset();
  }
}
BENCHMARK(BM_TeardownPlainObjects)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace prowl

BENCHMARK_MAIN();
