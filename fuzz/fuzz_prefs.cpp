// Fuzzes the saved-keys store's open path: the input is the whole of
// prefs.db. The store must open (moving a bad file aside if it must), take
// a Set, and when it said it is persistent, give that Set back after a
// reopen.
//
// With PROWL_FUZZ_WRITE_SEEDS=<folder> it first writes seed stores made
// from the files of content/ into that folder (scripts/fuzz does this).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/app/LogSink.h"
#include "engine/prefs/PrefsDatabase.h"

namespace fs = std::filesystem;

namespace {

fs::path g_root;

void RemoveRoot() {
  std::error_code ec;
  if (!g_root.empty()) fs::remove_all(g_root, ec);
}

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "fuzz_prefs: %s\n", what.c_str());
  std::abort();
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stores of every value kind, keyed and filled from content/: one small,
// one with every file.
void WriteSeeds(const fs::path& out) {
  fs::create_directories(out);
  const fs::path work = g_root / "seed";
  int n = 0;
  for (const bool all : {false, true}) {
    fs::remove_all(work);
    {
      auto store = prowl::PrefsDatabase::Open(work);
      if (!store->persistent()) Broken("cannot write a seed store");
      for (const auto& entry : fs::recursive_directory_iterator(PROWL_CONTENT_DIR)) {
        if (!entry.is_regular_file()) continue;
        const std::string key = fs::relative(entry.path(), PROWL_CONTENT_DIR).string();
        const std::string text = ReadAll(entry.path());
        store->SetString(key, all ? text : text.substr(0, 64));
        store->SetInt(key + ".bytes", static_cast<int>(text.size()));
        store->SetFloat(key + ".ratio", static_cast<float>(text.size()) / 1000.0f);
        if (!all) break;
      }
    }
    fs::copy_file(work / "prefs.db", out / ("store-" + std::to_string(n++) + ".db"),
                  fs::copy_options::overwrite_existing);
  }
  std::ofstream(out / "empty.db", std::ios::binary);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Under $TMPDIR: scripts/fuzz points it at a RAM disk, where SQLite's
  // syncs cost nothing.
  std::string pattern = (fs::temp_directory_path() / "prowl-fuzz-prefs-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) Broken("cannot make a temporary folder");
  g_root = pattern;
  std::atexit(RemoveRoot);
  if (const char* seeds = std::getenv("PROWL_FUZZ_WRITE_SEEDS"); seeds && *seeds) WriteSeeds(seeds);
  prowl::LogSink::Get().Clear();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path dir = g_root / "store";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  {
    std::ofstream out(dir / "prefs.db", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  prowl::LogSink::Get().Clear();
  bool persistent = false;
  {
    auto store = prowl::PrefsDatabase::Open(dir);
    if (!store) Broken("Open returned no store");
    persistent = store->persistent();
    (void)store->GetString("build.json");
    (void)store->GetInt("build.json.bytes");
    store->SetInt("fuzz.int", 41);
    store->SetString("fuzz.text", "kept");
    if (store->GetInt("fuzz.int") != 41 || store->GetString("fuzz.text") != "kept")
      Broken("a Set is not read back in the same session");
  }
  if (persistent) {
    auto again = prowl::PrefsDatabase::Open(dir);
    if (!again->persistent()) Broken("a store that opened persistent does not open again");
    if (again->GetInt("fuzz.int") != 41 || again->GetString("fuzz.text") != "kept")
      Broken("a Set on a persistent store was lost at reopen");
  }
  prowl::LogSink::Get().Clear();
  return 0;
}
