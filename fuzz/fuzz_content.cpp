// Fuzzes the content loader with one hostile file at a time.
//
// Input: a kind byte, a name line, then the file's bytes:
//   <kind>NAME\n<bytes>
// kind % 5: 0 scene (scenes/NAME.json, loaded), 1 prefab (prefabs/NAME.json,
// instanced by a host scene), 2 animator (animators/NAME.json), 3 the build
// order (build.json, then build position 0 loaded), 4 the layers table
// (layers.json, then the Start scene). The file replaces its namesake in a
// private copy of content/ for one run of a fresh engine, then the copy is
// put back. Seeds: scripts/fuzz writes every file of content/ in this form.
//
// Beyond crashes and sanitizer reports, a failed load must say why on one
// line, and a bad build order must name build.json.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/app/LogSink.h"
#include "engine/content/BuildOrder.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "game/RegisterGame.h"
#include "platform/scenes.h"

namespace fs = std::filesystem;

namespace {

fs::path g_root;     // private folder of this process
fs::path g_content;  // g_root/content, a copy of content/
fs::path g_data;     // g_root/data, the saved keys

void RemoveRoot() {
  std::error_code ec;
  if (!g_root.empty()) fs::remove_all(g_root, ec);
}

[[noreturn]] void Broken(const std::string& what, const std::string& detail) {
  std::fprintf(stderr, "fuzz_content: %s\n%s\n", what.c_str(), detail.c_str());
  std::abort();
}

void ExpectOneLineReason(const std::string& error, const char* where) {
  if (error.empty()) Broken(std::string(where) + " failed without a reason", "");
  if (error.find('\n') != std::string::npos) Broken(std::string(where) + " gave a reason of more than one line", error);
}

// Puts rel back as content/ has it (or removes it when content/ has none).
void Restore(const std::string& rel) {
  std::error_code ec;
  const fs::path original = fs::path(PROWL_CONTENT_DIR) / rel;
  if (fs::is_regular_file(original, ec)) {
    fs::copy_file(original, g_content / rel, fs::copy_options::overwrite_existing, ec);
  } else {
    fs::remove(g_content / rel, ec);
  }
}

void Write(const std::string& rel, const uint8_t* data, size_t size) {
  std::ofstream out(g_content / rel, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > 40) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

std::unique_ptr<prowl::Engine> MakeEngine() {
  prowl::EngineOptions o;
  o.contentDir = g_content;
  o.dataDir = g_data;
  o.seed = 1;
  o.registerKinds = prowl::RegisterEngineKinds;
  o.registerGame = [](prowl::Registry& r) { prowl::RegisterGame(r); };
  return std::make_unique<prowl::Engine>(o);
}

void Play(prowl::Engine& engine) {
  for (int i = 0; i < 2; ++i) engine.Tick(1.0f / 60.0f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Under $TMPDIR: scripts/fuzz points it at a RAM disk, where SQLite's
  // syncs cost nothing.
  std::string pattern = (fs::temp_directory_path() / "prowl-fuzz-content-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) Broken("cannot make a temporary folder", "");
  g_root = pattern;
  g_content = g_root / "content";
  g_data = g_root / "data";
  fs::copy(PROWL_CONTENT_DIR, g_content, fs::copy_options::recursive);
  fs::create_directories(g_data);
  std::atexit(RemoveRoot);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int kind = data[0] % 5;
  size_t at = 1;
  std::string name;
  while (at < size && data[at] != '\n') name += static_cast<char>(data[at++]);
  if (at < size) ++at;  // the '\n'
  const uint8_t* body = data + at;
  const size_t bodySize = size - at;
  if (!PlainName(name)) name = "Fuzz";

  prowl::LogSink::Get().Clear();
  std::string rel;
  switch (kind) {
    case 0:
      rel = "scenes/" + name + ".json";
      break;
    case 1:
      rel = "prefabs/" + name + ".json";
      break;
    case 2:
      rel = "animators/" + name + ".json";
      break;
    case 3:
      rel = "build.json";
      break;
    default:
      rel = "layers.json";
      break;
  }
  Write(rel, body, bodySize);

  if (kind == 2) {
    const prowl::AnimatorControllerLoad load = prowl::LoadAnimatorController(name, g_content);
    if (!load.controller) ExpectOneLineReason(load.error, rel.c_str());
  } else if (kind == 3) {
    const prowl::BuildOrder order = prowl::BuildOrder::Read(g_content);
    if (!order.error().empty() && !order.error().starts_with("build.json: "))
      Broken("a build order fault does not name build.json", order.error());
    auto engine = MakeEngine();
    if (prowl::SceneManager::LoadScene(0)) Play(*engine);
  } else {
    std::string scene = kind == 0 ? name : "Start";
    if (kind == 1) {
      const std::string host =
          R"({ "name": "FuzzHost", "objects": [ { "name": "Host", "prefab": ")" + name + R"(" } ] })";
      Write("scenes/FuzzHost.json", reinterpret_cast<const uint8_t*>(host.data()), host.size());
      scene = "FuzzHost";
    }
    auto engine = MakeEngine();
    const prowl::LoadResult result = prowl::ContentLoader::Current().LoadScene(scene);
    if (result.ok) {
      Play(*engine);
    } else {
      ExpectOneLineReason(result.error, rel.c_str());
    }
    if (kind == 1) Restore("scenes/FuzzHost.json");
  }
  Restore(rel);
  return 0;
}
