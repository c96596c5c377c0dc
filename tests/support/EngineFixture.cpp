/*
 * Gives each test its own engine on its own temporary data folder, and can swap that engine for a
 * new one on the same folder.
 */
#include "tests/support/EngineFixture.h"

#include <atomic>
#include <random>

#include "engine/app/LogSink.h"
#include "game/RegisterGame.h"

namespace prowl::test {

std::filesystem::path MakeTempDir(const std::string& prefix) {
  static std::atomic<int> counter{0};
  std::random_device rd;
  for (;;) {
    auto p = std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::error_code ec;
    // True only when the folder was newly made, so a name already taken leads to another try with
    // a new one.
    if (std::filesystem::create_directories(p, ec)) return p;
  }
}

std::filesystem::path EngineTest::ContentDir() const { return PROWL_CONTENT_DIR; }

EngineOptions EngineTest::Options() const {
  EngineOptions o;
  o.contentDir = ContentDir();
  o.dataDir = dataDir_;
  o.seed = Seed();
  o.registerKinds = RegisterEngineKinds;
  o.registerGame = [](Registry& r) { RegisterGame(r); };
  return o;
}

void EngineTest::SetUp() {
  // Must come before the engine, since Options() copies dataDir_.
  dataDir_ = MakeTempDir();
  engine_ = std::make_unique<Engine>(Options());
}

void EngineTest::TearDown() {
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void EngineTest::RestartEngine() {
  // Destroys the old engine first; assignment alone would build the new one while the old still
  // held the data folder.
  engine_.reset();
  engine_ = std::make_unique<Engine>(Options());
}

std::vector<std::string> EngineTest::LogTexts() const { return LogSink::Get().Texts(); }

void EngineTest::ClearLog() { LogSink::Get().Clear(); }

}  // namespace prowl::test
