// Loading and activating a 2,000-object scene: parse, build, fields with
// references, activation. Goal: under 20 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "platform/registry.h"

namespace prowl {
namespace {

enum class BenchKind { Rock, Tree, Deer };

struct BenchStop {
  Vector3 at;
  float wait = 0;
};

struct BenchMover : Component {
  float speed = 0;
  Vector3 offset;
  std::string label;
  Ref<GameObject> target;
  std::vector<BenchStop> route;
};

struct BenchTag : Component {
  int score = 0;
  BenchKind kind = BenchKind::Rock;
  Color tint;
  LayerMask mask;
  void Ping() {}
};

void RegisterBenchTypes(Registry& r) {
  r.Enum<BenchKind>("BenchKind", {{"Rock", BenchKind::Rock}, {"Tree", BenchKind::Tree}, {"Deer", BenchKind::Deer}});
  r.Record<BenchStop>("BenchStop").Field("at", &BenchStop::at).Field("wait", &BenchStop::wait);
  r.Component<BenchMover>("BenchMover")
      .Field("speed", &BenchMover::speed)
      .Field("offset", &BenchMover::offset)
      .Field("label", &BenchMover::label)
      .Field("target", &BenchMover::target)
      .Field("route", &BenchMover::route);
  r.Component<BenchTag>("BenchTag")
      .Field("score", &BenchTag::score)
      .Field("kind", &BenchTag::kind)
      .Field("tint", &BenchTag::tint)
      .Field("mask", &BenchTag::mask)
      .Op("Ping", &BenchTag::Ping);
}

constexpr int kRoots = 20, kChildren = 9, kLeaves = 10;  // 20 + 180 + 1800 = 2000 objects

void WriteObject(std::ostringstream& out, const std::string& name, const std::string& path, int serial,
                 const std::string& targetPath) {
  out << R"({"name":")" << name << R"(","position":[)" << serial % 7 << ",0," << serial % 5
      << R"(],"components":[{"type":"BenchMover","fields":{"speed":)" << serial * 0.5 << R"(,"offset":[1,2,3],"label":")"
      << path << R"(","target":{"ref":")" << targetPath << R"("},"route":[{"at":[0,0,1],"wait":1},{"at":[2,0,1],"wait":0.5}]}})";
  if (serial % 2 == 0)
    out << R"(,{"type":"BenchTag","fields":{"score":)" << serial << R"(,"kind":"Deer","tint":"#80FF40","mask":["Player","Ground"]}})";
  out << "]";
}

std::filesystem::path WriteContent() {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("prowl-bench-scene-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "build.json") << R"({"scenes":["Big"]})";
  std::ostringstream out;
  int serial = 0;
  out << R"({"name":"Big","objects":[)";
  for (int r = 0; r < kRoots; ++r) {
    std::string rootName = "Root" + std::to_string(r);
    out << (r ? "," : "");
    WriteObject(out, rootName, rootName, serial++, "Root" + std::to_string((r + 1) % kRoots));
    out << R"(,"children":[)";
    for (int c = 0; c < kChildren; ++c) {
      std::string childPath = rootName + "/Child" + std::to_string(c);
      out << (c ? "," : "");
      WriteObject(out, "Child" + std::to_string(c), childPath, serial++, rootName);
      out << R"(,"children":[)";
      for (int l = 0; l < kLeaves; ++l) {
        out << (l ? "," : "");
        // Leaves point across the scene, at the next root's children.
        WriteObject(out, "Leaf" + std::to_string(l), childPath + "/Leaf" + std::to_string(l), serial++,
                    "Root" + std::to_string((r + 1) % kRoots) + "/Child" + std::to_string(c));
        out << "}";
      }
      out << "]}";
    }
    out << "]}";
  }
  out << "]}";
  std::ofstream(dir / "scenes" / "Big.json") << out.str();
  return dir;
}

void BM_LoadAndActivate2000Objects(benchmark::State& state) {
  std::filesystem::path content = WriteContent();
  std::filesystem::path data = content / "data";
  EngineOptions options;
  options.contentDir = content;
  options.dataDir = data;
  options.registerGame = RegisterBenchTypes;
  {
    Engine engine(options);
    ContentLoader& loader = ContentLoader::Current();
    for (auto _ : state) {
      // Each load also replaces the previous copy, as a scene change does.
      LoadResult r = loader.LoadScene("Big");
      if (!r.ok) {
        state.SkipWithError(r.error.c_str());
        break;
      }
      benchmark::DoNotOptimize(engine.objectCount());
    }
    state.counters["objects"] = static_cast<double>(engine.objectCount());
  }
  std::filesystem::remove_all(content);
}
BENCHMARK(BM_LoadAndActivate2000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace prowl

BENCHMARK_MAIN();
