// Frame costs of the engine core: dispatching call moments and keeping
// waiting sequences.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"

namespace prowl {
namespace {

struct Spinner : Component {
  int ticks = 0;
  void Update() override { ++ticks; }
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

}  // namespace
}  // namespace prowl

BENCHMARK_MAIN();
