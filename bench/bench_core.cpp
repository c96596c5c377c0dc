// Frame costs of the engine core: dispatching call moments, keeping waiting
// sequences, repeating invokes and the main-thread queue.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "platform/mainthread.h"

namespace prowl {
namespace {

struct Spinner : Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

struct Pinger : Component {
  int pings = 0;
  void Ping() { ++pings; }
};

struct Sleeper : Component {
  Sequence Sleep(float seconds) { co_await WaitSeconds(seconds); }
};

std::unique_ptr<Engine> MakeEngine(const std::filesystem::path& dir) {
  EngineOptions o;
  o.dataDir = dir;
  o.registerKinds = RegisterEngineKinds;
  auto e = std::make_unique<Engine>(o);
  e->registry().Component<Spinner>("Spinner");
  e->registry().Component<Sleeper>("Sleeper");
  e->registry().Component<Pinger>("Pinger").Op("Ping", &Pinger::Ping);
  return e;
}

std::filesystem::path BenchDir() {
  auto p = std::filesystem::temp_directory_path() / "prowl-bench-core";
  std::filesystem::create_directories(p);
  return p;
}

// One Update per component per frame; the counter is the cost per component.
void BM_UpdateDispatch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto engine = MakeEngine(BenchDir());
  for (int i = 0; i < n; ++i) CreateGameObject("s")->AddComponent<Spinner>();
  engine->Tick(0.001f);  // Start everything
  for (auto _ : state) engine->Tick(0.001f);
  state.counters["ns_per_component"] = benchmark::Counter(
      state.iterations() * static_cast<double>(n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A frame with many sequences waiting on future times and none due.
void BM_WaitingSequencesFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto engine = MakeEngine(BenchDir());
  std::vector<Sleeper*> owners;
  for (int i = 0; i < 100; ++i) owners.push_back(CreateGameObject("o")->AddComponent<Sleeper>());
  for (int i = 0; i < n; ++i) owners[i % owners.size()]->StartSequence(owners[i % owners.size()]->Sleep(1e6f + i));
  engine->Tick(0.001f);
  for (auto _ : state) engine->Tick(0.001f);
  state.counters["waiting"] = static_cast<double>(engine->scheduler().runningCount());
}
BENCHMARK(BM_WaitingSequencesFrame)->Arg(100000)->Unit(benchmark::kNanosecond);

// The same frame with no sequences at all, to separate the frame's own cost.
void BM_EmptyFrame(benchmark::State& state) {
  auto engine = MakeEngine(BenchDir());
  engine->Tick(0.001f);
  for (auto _ : state) engine->Tick(0.001f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kNanosecond);

// Repeating invokes faster than the frame: 1,000 components each calling
// Ping every 0.01 s on 60 fps frames (about 1.7 calls each a frame); the
// counter is the cost per call.
void BM_RepeatingInvokesFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto engine = MakeEngine(BenchDir());
  std::vector<Pinger*> pingers;
  for (int i = 0; i < n; ++i) {
    pingers.push_back(CreateGameObject("p")->AddComponent<Pinger>());
    pingers.back()->InvokeRepeating("Ping", 0.01f, 0.01f);
  }
  engine->Tick(1 / 60.0f);
  const int before = pingers[0]->pings;
  int64_t frames = 0;
  for (auto _ : state) {
    engine->Tick(1 / 60.0f);
    ++frames;
  }
  const double calls = static_cast<double>(pingers[0]->pings - before) * n;
  state.counters["calls_per_frame"] = calls / static_cast<double>(frames);
  state.counters["ns_per_call"] =
      benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RepeatingInvokesFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 100 actions posted and run by one frame (posting from the main thread: the
// cost of the queue itself, without contention).
void BM_MainThreadQueue100(benchmark::State& state) {
  auto engine = MakeEngine(BenchDir());
  int ran = 0;
  engine->Tick(0.001f);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) MainThread::Post([&ran] { ++ran; });
    engine->Tick(0.001f);
  }
  benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_MainThreadQueue100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl

BENCHMARK_MAIN();
