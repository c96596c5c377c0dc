// PrefsStore: a get served from memory (goal < 50 ns) and a durable set
// (goal < 100 us median), through the free functions of platform/prefs.h on a
// store in a temporary directory on disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs/PrefsDatabase.h"
#include "platform/prefs.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary directory, current while it lives.
class BenchStore {
 public:
  BenchStore() {
    std::random_device random;
    dir_ = fs::temp_directory_path() /
           ("prowl-bench-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    store_ = prowl::PrefsDatabase::Open(dir_);
    prowl::PrefsDatabase::SetCurrent(store_.get());
    // A store of realistic size: a few hundred keys.
    for (int i = 0; i < 300; ++i) store_->SetInt("filler." + std::to_string(i), i);
  }
  ~BenchStore() {
    prowl::PrefsDatabase::SetCurrent(nullptr);
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  prowl::PrefsDatabase& store() { return *store_; }

 private:
  fs::path dir_;
  std::unique_ptr<prowl::PrefsDatabase> store_;
};

void BM_PrefsGetInt(benchmark::State& state) {
  BenchStore bench;
  const std::string key = "player.bestScore";
  prowl::PrefsStore::SetInt(key, 4242);
  for (auto _ : state) {
    benchmark::DoNotOptimize(prowl::PrefsStore::GetInt(key));
  }
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetFloat(benchmark::State& state) {
  BenchStore bench;
  const std::string key = "audio.musicVolume";
  prowl::PrefsStore::SetFloat(key, 0.8f);
  for (auto _ : state) {
    benchmark::DoNotOptimize(prowl::PrefsStore::GetFloat(key));
  }
}
BENCHMARK(BM_PrefsGetFloat);

void BM_PrefsGetString(benchmark::State& state) {
  BenchStore bench;
  const std::string key = "player.name";
  prowl::PrefsStore::SetString(key, "Kit");  // short: no allocation for the copy
  for (auto _ : state) {
    benchmark::DoNotOptimize(prowl::PrefsStore::GetString(key));
  }
}
BENCHMARK(BM_PrefsGetString);

void BM_PrefsGetMissing(benchmark::State& state) {
  BenchStore bench;
  const std::string key = "never.written";
  for (auto _ : state) {
    benchmark::DoNotOptimize(prowl::PrefsStore::GetInt(key, 7));
  }
}
BENCHMARK(BM_PrefsGetMissing);

// Each iteration is one durable Set (one upsert, one WAL commit). Besides
// the mean per repetition, every Set is timed on its own and the per-Set
// median and 99th percentile go into counters (seconds).
template <typename SetFn>
void RunTimedSets(benchmark::State& state, SetFn set) {
  BenchStore bench;
  std::vector<double> samples;
  samples.reserve(1 << 16);
  int i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    set(i++);
    const auto end = std::chrono::steady_clock::now();
    if (samples.size() < samples.capacity()) samples.push_back(std::chrono::duration<double>(end - start).count());
  }
  std::sort(samples.begin(), samples.end());
  if (!samples.empty()) {
    state.counters["p50_s"] = samples[samples.size() / 2];
    state.counters["p99_s"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
  }
}

void BM_PrefsSetInt(benchmark::State& state) {
  const std::string key = "player.coins";
  RunTimedSets(state, [&](int i) { prowl::PrefsStore::SetInt(key, i); });
}
BENCHMARK(BM_PrefsSetInt)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

void BM_PrefsSetString(benchmark::State& state) {
  const std::string key = "player.lastLevel";
  RunTimedSets(state, [&](int i) { prowl::PrefsStore::SetString(key, "forest-" + std::to_string(i % 64)); });
}
BENCHMARK(BM_PrefsSetString)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

// Sets spread over many keys (new rows and updates).
void BM_PrefsSetManyKeys(benchmark::State& state) {
  std::vector<std::string> keys;
  for (int k = 0; k < 1000; ++k) keys.push_back("level." + std::to_string(k) + ".stars");
  RunTimedSets(state, [&](int i) { prowl::PrefsStore::SetInt(keys[static_cast<std::size_t>(i) % keys.size()], i); });
}
BENCHMARK(BM_PrefsSetManyKeys)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
