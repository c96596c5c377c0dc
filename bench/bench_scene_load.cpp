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

// Every generated object carries one of these, so each load has to read a float, a vector, a
// string, a list of records and an object reference 2,000 times.
struct BenchMover : Component {
  float speed = 0;
  Vector3 offset;
  std::string label;
  Ref<GameObject> target;
  std::vector<BenchStop> route;
};

// Sits on objects with an even serial only, 1,000 of the 2,000, and adds an enum, a colour and a
// layer mask to what the loader must parse.
struct BenchTag : Component {
  int score = 0;
  BenchKind kind = BenchKind::Rock;
  Color tint;
  LayerMask mask;
  void Ping() {}
};

// The type, field and enum names here have to match the strings WriteObject puts in the JSON;
// rename both together.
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

// Leaves the object's own brace open so that the caller can append a "children" array before
// closing it. Names and paths go in unescaped, so they must not contain quotes or backslashes.
// Serial 8, for example, gives position [1,0,3], speed 4 and, being even, a BenchTag with score 8.
void WriteObject(std::ostringstream& out, const std::string& name, const std::string& path, int serial,
                 const std::string& targetPath) {
  out << R"({"name":")" << name << R"(","position":[)" << serial % 7 << ",0," << serial % 5
      << R"(],"components":[{"type":"BenchMover","fields":{"speed":)" << serial * 0.5 << R"(,"offset":[1,2,3],"label":")"
      << path << R"(","target":{"ref":")" << targetPath << R"("},"route":[{"at":[0,0,1],"wait":1},{"at":[2,0,1],"wait":0.5}]}})";
  if (serial % 2 == 0)
    out << R"(,{"type":"BenchTag","fields":{"score":)" << serial << R"(,"kind":"Deer","tint":"#80FF40","mask":["Player","Ground"]}})";
  // Closes the components array only.
  out << "]";
}

// The random suffix keeps runs from sharing a directory. The caller owns the directory and has to
// remove it.
std::filesystem::path WriteContent() {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("prowl-bench-scene-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "build.json") << R"({"scenes":["Big","Empty"]})";
  std::ofstream(dir / "scenes" / "Empty.json") << R"({"name":"Empty","objects":[]})";
  std::ostringstream out;
  // Counts objects depth first: a root takes 1 + 9 * 11 = 100 serials, so Root0 is 0, its Child0
  // is 1, that child's leaves are 2 to 11 and Root1 is 100.
  int serial = 0;
  out << R"({"name":"Big","objects":[)";
  for (int r = 0; r < kRoots; ++r) {
    std::string rootName = "Root" + std::to_string(r);
    out << (r ? "," : "");
    // Roots refer to each other in a ring; the modulo sends Root19 back to Root0, so the target
    // always exists.
    WriteObject(out, rootName, rootName, serial++, "Root" + std::to_string((r + 1) % kRoots));
    out << R"(,"children":[)";
    for (int c = 0; c < kChildren; ++c) {
      std::string childPath = rootName + "/Child" + std::to_string(c);
      out << (c ? "," : "");
      // A child refers back to its own root, which stands earlier in the file, whereas most leaves
      // refer to objects written after them.
      WriteObject(out, "Child" + std::to_string(c), childPath, serial++, rootName);
      out << R"(,"children":[)";
      for (int l = 0; l < kLeaves; ++l) {
        out << (l ? "," : "");
        // Leaves point across the scene, at the next root's children.
        WriteObject(out, "Leaf" + std::to_string(l), childPath + "/Leaf" + std::to_string(l), serial++,
                    "Root" + std::to_string((r + 1) % kRoots) + "/Child" + std::to_string(c));
        // A leaf has no children array, so its brace closes straight away.
        out << "}";
      }
      out << "]}";
    }
    out << "]}";
  }
  out << "]}";
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before an engine reads it.
  std::ofstream(dir / "scenes" / "Big.json") << out.str();
  return dir;
}

// Runs body(engine, loader) on a fresh engine over a written 2,000-object
// scene, then removes the content.
template <class Body>
void WithBigScene(benchmark::State& state, Body body) {
  std::filesystem::path content = WriteContent();
  EngineOptions options;
  options.contentDir = content;
  options.dataDir = content / "data";
  options.registerKinds = RegisterEngineKinds;
  options.registerGame = RegisterBenchTypes;
  {
    // The inner scope destroys the engine before its content and data directories are deleted
    // below.
    Engine engine(options);
    body(engine, ContentLoader::Current());
    // Read after the body but while the engine still lives, so it counts the objects left by the
    // last load.
    state.counters["objects"] = static_cast<double>(engine.objectCount());
  }
  std::filesystem::remove_all(content);
}

// On failure the benchmark is marked as skipped with the loader's message, and the false result
// tells the caller to leave its timing loop.
bool LoadBig(benchmark::State& state, ContentLoader& loader) {
  LoadResult r = loader.LoadScene("Big");
  if (!r.ok) state.SkipWithError(r.error.c_str());
  return r.ok;
}

// Loading a scene into an engine whose previous scene is already gone: the
// cost the goal is about.
void BM_LoadAndActivate2000Objects(benchmark::State& state) {
  WithBigScene(state, [&](Engine& engine, ContentLoader& loader) {
    for (auto _ : state) {
      state.PauseTiming();
      loader.LoadScene("Empty");  // tears the last copy down outside the timing
      state.ResumeTiming();
      if (!LoadBig(state, loader)) break;
      benchmark::DoNotOptimize(engine.objectCount());
    }
  });
}

// A scene change from one copy to the next: the old scene's teardown on top.
void BM_SceneChange2000Objects(benchmark::State& state) {
  // The first iteration has no earlier copy to tear down; the later ones do.
  WithBigScene(state, [&](Engine& engine, ContentLoader& loader) {
    for (auto _ : state) {
      if (!LoadBig(state, loader)) break;
      benchmark::DoNotOptimize(engine.objectCount());
    }
  });
}
BENCHMARK(BM_LoadAndActivate2000Objects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneChange2000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace prowl

BENCHMARK_MAIN();
