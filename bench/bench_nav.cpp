// Navigation at level scale: the navmesh of a 500 x 500 hilly terrain with
// 200 obstacles, cold and from the cache, and the frame of thousands of
// wandering agents on it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/RegisterGame.h"
#include "levelplay/PlayerTrigger.h"
#include "platform/app.h"
#include "platform/memory.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "wildlife/NavmeshMovement.h"

namespace prowl {
namespace {

constexpr float kSide = 500;
constexpr int kResolution = 257;

std::filesystem::path FreshDir(const char* name) {
  auto p = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

std::unique_ptr<Engine> MakeEngine(const std::filesystem::path& dir, bool withGame = false) {
  EngineOptions o;
  o.dataDir = dir;
  o.seed = 7;
  o.registerKinds = RegisterEngineKinds;
  if (withGame) o.registerGame = RegisterGame;
  return std::make_unique<Engine>(o);
}

// Resident memory of this process (from /proc/self/statm), and the heap in
// use (malloc's own count: freed memory that stays resident is not in it).
double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
// The general heap and the engine's object memory, which objects,
// components, Bullet and Detour draw on.
double HeapInUseMb() {
  return static_cast<double>(mallinfo2().uordblks + ObjectMemory::BytesInUse()) / (1024.0 * 1024.0);
}

// Rolling hills up to 12 m and 200 rocks of 2..6 m.
void Level() {
  GameObject* ground = CreateGameObject("Ground");
  ground->transform().SetPosition({-kSide / 2, 0, -kSide / 2});
  auto* t = ground->AddComponent<TerrainCollider>();
  t->size = {kSide, 12, kSide};
  t->resolution = kResolution;
  t->heights.resize(static_cast<size_t>(kResolution) * kResolution);
  for (int z = 0; z < kResolution; ++z)
    for (int x = 0; x < kResolution; ++x)
      t->heights[static_cast<size_t>(z) * kResolution + x] =
          0.5f + 0.25f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 0.1f * std::sin((x + z) * 0.13f);
  for (int i = 0; i < 200; ++i) {
    GameObject* rock = CreateGameObject("Rock");
    rock->transform().SetPosition({Random::Range(-240.0f, 240.0f), 6, Random::Range(-240.0f, 240.0f)});
    rock->transform().SetRotation(Quaternion::Euler(0, Random::Range(0.0f, 90.0f), 0));
    const float s = Random::Range(2.0f, 6.0f);
    rock->AddComponent<BoxCollider>()->size = {s, 20, s};
    rock->AddComponent<NavMeshObstacle>();
  }
}

void BM_NavmeshBuildCold(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = FreshDir("prowl-bench-nav-cold");
    auto engine = MakeEngine(dir);
    Level();
    state.ResumeTiming();
    auto* surface = CreateGameObject("NavMesh")->AddComponent<NavMeshSurface>();
    benchmark::DoNotOptimize(surface->tileCount());
    state.counters["tiles"] = surface->tileCount();
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NavmeshBuildCold)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavmeshFromCache(benchmark::State& state) {
  auto dir = FreshDir("prowl-bench-nav-cache");
  {
    auto engine = MakeEngine(dir);
    Level();
    CreateGameObject("NavMesh")->AddComponent<NavMeshSurface>();
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = MakeEngine(dir);
    Level();
    state.ResumeTiming();
    auto* surface = CreateGameObject("NavMesh")->AddComponent<NavMeshSurface>();
    if (!surface->fromCache()) state.SkipWithError("cache missed");
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NavmeshFromCache)->Unit(benchmark::kMillisecond)->Iterations(5);

// One creature's wander point: a random point in a ball of radius r about
// a spot of the level, sampled onto the mesh within r (as NavmeshMovement
// asks, radius 30, on every arrival and flight).
void BM_SamplePositionWanderPoint(benchmark::State& state) {
  auto dir = FreshDir("prowl-bench-nav-sample");
  auto engine = MakeEngine(dir);
  Level();
  CreateGameObject("NavMesh")->AddComponent<NavMeshSurface>();
  const float r = static_cast<float>(state.range(0));
  int64_t hits = 0;
  for (auto _ : state) {
    const Vector3 at{Random::Range(-240.0f, 240.0f), 6, Random::Range(-240.0f, 240.0f)};
    Vector3 p;
    do {
      p = {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    } while (p.sqrMagnitude() > 1.0f);
    NavMeshHit hit;
    hits += NavMesh::SamplePosition(at + p * r, hit, r, NavMesh::kWalkable);
  }
  state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SamplePositionWanderPoint)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

// Frames until the first burst of path requests is answered: every agent
// asks at once, and the budget answers 64 a frame, so 10,000 take some 160
// frames. Timed frames then cost what the wandering does, at either size.
template <class Frame>
int WarmPastFirstPaths(Frame frame) {
  int frames = 0;
  while (frames < 120 || (NavSystem::Current().pendingPaths() > 0 && frames < 1000)) {
    frame();
    ++frames;
  }
  return frames;
}

// Agents that pick a new random point within 30 m on arrival: a frame of
// walking, arrivals and the path requests they make.
struct Wanderer : Component {
  NavMeshAgent* agent = nullptr;
  void Start() override {
    agent = GetComponent<NavMeshAgent>();
    Pick();
  }
  void Update() override {
    if (!agent->pathPending() && agent->remainingDistance() < agent->stoppingDistance) Pick();
  }
  void Pick() {
    const Vector3 p = transform().position();
    NavMeshHit hit;
    if (NavMesh::SamplePosition(p + Vector3{Random::Range(-30.0f, 30.0f), 0, Random::Range(-30.0f, 30.0f)}, hit, 10,
                                NavMesh::kAllAreas))
      agent->SetDestination(hit.position);
  }
};

void BM_WanderingAgentsFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto dir = FreshDir("prowl-bench-nav-agents");
  auto engine = MakeEngine(dir);
  engine->registry().Component<Wanderer>("Wanderer");
  Level();
  CreateGameObject("NavMesh")->AddComponent<NavMeshSurface>();
  for (int i = 0; i < n; ++i) {
    GameObject* go = CreateGameObject("Deer");
    go->transform().SetPosition({Random::Range(-240.0f, 240.0f), 6, Random::Range(-240.0f, 240.0f)});
    auto* a = go->AddComponent<NavMeshAgent>();
    a->speed = 3;
    a->acceleration = 8;
    a->stoppingDistance = 1;
    go->AddComponent<Wanderer>();
  }
  const int warm = WarmPastFirstPaths([&] { engine->Tick(1.0f / 60); });
  for (auto _ : state) engine->Tick(1.0f / 60);
  state.counters["pending"] = static_cast<double>(NavSystem::Current().pendingPaths());
  state.counters["warm"] = warm;
}
BENCHMARK(BM_WanderingAgentsFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The wildlife frame of a level: n creatures built as content builds them
// (the game's NavmeshMovement on a NavMeshAgent, a solid body sphere and an
// r = 8 detection trigger on "Enemy", which does not meet itself but meets
// "Player"), wandering the level's navmesh, and the tiger's capsule walking
// a circle with CharacterMover through them. One frame at 60 fps.
void BM_WildlifeFrame(benchmark::State& state) {
  constexpr int kPlayerLayer = 6, kCreatureLayer = 7;
  const int n = static_cast<int>(state.range(0));
  auto dir = FreshDir("prowl-bench-nav-wildlife");
  auto engine = MakeEngine(dir, true);
  engine->layers().SetMeet(kCreatureLayer, kCreatureLayer, false);
  Level();
  CreateGameObject("NavMesh")->AddComponent<NavMeshSurface>();
  engine->Tick(1.0f / 60);
  const double before = ResidentMb(), heapBefore = HeapInUseMb();

  GameObject* tiger = CreateGameObject("Tiger");
  tiger->SetTag("Player");
  tiger->SetLayer(kPlayerLayer);
  tiger->SetActive(false);
  tiger->transform().SetPosition({20, 8, 0});
  auto* mover = tiger->AddComponent<CharacterMover>();
  auto* vitality = tiger->AddComponent<PlayerTrigger>();
  vitality->maxhealth = 100;
  tiger->SetActive(true);

  for (int i = 0; i < n; ++i) {
    GameObject* go = CreateGameObject("Deer");
    go->SetTag("Enemy");
    go->SetLayer(kCreatureLayer);
    go->SetActive(false);
    go->transform().SetPosition({Random::Range(-240.0f, 240.0f), 6, Random::Range(-240.0f, 240.0f)});
    auto* a = go->AddComponent<NavMeshAgent>();
    a->speed = 3;
    a->acceleration = 8;
    a->stoppingDistance = 1;
    go->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* detection = go->AddComponent<SphereCollider>();
    detection->radius = 8;
    detection->isTrigger = true;
    auto* c = go->AddComponent<NavmeshMovement>();
    c->maxhealth = 10;
    c->damage = 3;
    c->radius = 30;
    go->SetActive(true);
  }
  float angle = 0;
  auto frame = [&] {
    constexpr float dt = 1.0f / 60;
    angle += 0.01f;
    // A 20 m circle about the middle of the level, pressed to the ground.
    mover->Move(Vector3{-std::sin(angle), 0, std::cos(angle)} * (20 * 0.01f) + Vector3{0, -0.3f, 0});
    engine->Tick(dt);
  };
  const int warm = WarmPastFirstPaths(frame);
  const double after = ResidentMb(), heapAfter = HeapInUseMb();
  const PhysicsSystem& physics = engine->GetSystem<PhysicsSystem>();
  double tested = 0;
  for (auto _ : state) {
    frame();
    tested += static_cast<double>(physics.pairsTestedLastStep());
  }
  state.counters["scene_heap_MB"] = heapAfter - heapBefore;
  state.counters["scene_rss_MB"] = after - before;
  state.counters["rss_MB"] = after;
  state.counters["pending"] = static_cast<double>(NavSystem::Current().pendingPaths());
  state.counters["warm"] = warm;
  state.counters["pairs"] = static_cast<double>(physics.pairCount());
  // Pairs tested a step, on average over the frames timed.
  state.counters["tested"] = benchmark::Counter(tested, benchmark::Counter::kAvgIterations);
}
// Both sizes are timed over the same 600 frames (10 s of play) after the
// warm-up. Timed for a set time, 10,000 creatures ran a tenth of the frames
// 1,000 ran, only the first second of the wandering.
BENCHMARK(BM_WildlifeFrame)->Arg(1000)->Arg(10000)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl

BENCHMARK_MAIN();
