/*
 * Gives the prefs tests raw file access, a scoped environment override and a fixture that isolates
 * one test from the next. SetUp chooses a path under the system temp folder but does not create
 * it, so a test can open a missing folder or plant files before OpenStore reads them. Messages
 * gather in the shared LogSink, and Warnings and Errors filter it by level, so their counts cover
 * everything logged since the last Clear.
 */
#pragma once
// Shared fixture of the prefs tests: a fresh temporary directory per test,
// the log cleared, no current store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/app/LogSink.h"
#include "engine/prefs/PrefsDatabase.h"

namespace prowl::prefs_test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Looks at the entry itself without following or opening it, so a dangling link or a FIFO counts
// as present. A lookup that fails for another reason, such as a denied folder, also returns true.
inline bool Present(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Sets (or unsets) an environment variable for one scope and restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied at once, because setenv may invalidate the pointer getenv gave. An empty optional
    // means the variable was unset, which differs from set to "".
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("prowl-prefs-" + std::string(info->name()) + "-" +
                                        std::to_string(::getpid()) + "-" + std::to_string(random()));
    fs::remove_all(dir_);
    LogSink::Get().Clear();
    PrefsDatabase::SetCurrent(nullptr);
  }

  void TearDown() override {
    PrefsDatabase::SetCurrent(nullptr);
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path db() const { return dir_ / "prefs.db"; }

  std::unique_ptr<PrefsDatabase> OpenStore() {
    auto store = PrefsDatabase::Open(dir_);
    EXPECT_NE(store, nullptr);
    return store;
  }

  static std::vector<std::string> LinesAt(LogLevel level) {
    std::vector<std::string> out;
    for (const auto& line : LogSink::Get().lines()) {
      if (line.level == level) out.push_back(line.text);
    }
    return out;
  }
  static std::vector<std::string> Warnings() { return LinesAt(LogLevel::Warning); }
  static std::vector<std::string> Errors() { return LinesAt(LogLevel::Error); }

  fs::path dir_;
};

}  // namespace prowl::prefs_test
