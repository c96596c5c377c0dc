#pragma once
// A fresh engine per test: its own temporary data folder, the game's types
// registered, the random source seeded, statics reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace prowl::test {

// A unique empty folder under the system's temporary folder.
std::filesystem::path MakeTempDir(const std::string& prefix = "prowl-test");

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Override to load another content folder (fixtures).
  virtual std::filesystem::path ContentDir() const;
  virtual uint64_t Seed() const { return 12345; }

  Engine& engine() { return *engine_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // Text of every log line since the engine started (or the last ClearLog).
  std::vector<std::string> LogTexts() const;
  void ClearLog();
  // Drops the engine and makes a new one on the same data folder, as a
  // restart of the game would.
  void RestartEngine();

 private:
  EngineOptions Options() const;
  std::filesystem::path dataDir_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace prowl::test
