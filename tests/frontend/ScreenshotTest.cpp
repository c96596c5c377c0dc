// Screenshots of the running game, drawn offscreen by SDL (EGL, no X
// server) on Mesa's software renderer, compared with stored references.
//
// Tolerance: the mean difference over every channel of every pixel stays
// at or below kMeanTolerance (of 255), and at most kOutlierShare of the
// pixels differ by more than kOutlierStep in some channel. That absorbs
// rounding between Mesa builds, not a moved widget or a missing tiger.
//
// scripts/refresh-screenshots rewrites the references on purpose (it runs
// this test with PROWL_REFRESH_SCREENSHOTS=1).
#include <gtest/gtest.h>
#include <spawn.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

extern char** environ;

namespace prowl {
namespace {

constexpr double kMeanTolerance = 2.0;
constexpr double kOutlierShare = 0.01;
constexpr int kOutlierStep = 48;

struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

// stdout and, unless stdoutOnly, stderr.
ProgramRun RunProwl(const std::vector<std::string>& args, bool stdoutOnly = false) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  if (!stdoutOnly) posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<char*> argv{const_cast<char*>(PROWL_BINARY)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Under the sanitizers the window runs skip the leak check in the child
  // only: Mesa's driver keeps a few hundred bytes to the end, and LSan, run
  // after the driver is unloaded, cannot even name them. Everything else is
  // still checked, and the headless runs check leaks too.
  std::vector<std::string> env;
#ifdef PROWL_WINDOW_ASAN_OPTIONS
  const char* windowAsan = PROWL_WINDOW_ASAN_OPTIONS;
#else
  const char* windowAsan = nullptr;
#endif
  for (char** e = environ; *e; ++e)
    if (!windowAsan || std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
  if (windowAsan) env.push_back(std::string("ASAN_OPTIONS=") + windowAsan);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, PROWL_BINARY, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  ProgramRun run;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  if (spawned != 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
};

Image Load(const std::string& path) {
  Image img;
  int n = 0;
  unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &n, 4);
  if (!data) return {};
  img.rgba.assign(data, data + static_cast<size_t>(img.width) * img.height * 4);
  stbi_image_free(data);
  return img;
}

struct Difference {
  double mean = 0;
  double outlierShare = 0;
};

Difference Compare(const Image& a, const Image& b) {
  Difference d;
  const size_t pixels = static_cast<size_t>(a.width) * a.height;
  size_t outliers = 0;
  double sum = 0;
  for (size_t p = 0; p < pixels; ++p) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int diff = std::abs(static_cast<int>(a.rgba[p * 4 + c]) - static_cast<int>(b.rgba[p * 4 + c]));
      sum += diff;
      worst = std::max(worst, diff);
    }
    if (worst > kOutlierStep) ++outliers;
  }
  d.mean = sum / (pixels * 3.0);
  d.outlierShare = static_cast<double>(outliers) / static_cast<double>(pixels);
  return d;
}

struct Shot {
  const char* name;  // reference file: <name>.png
  std::vector<std::string> args;
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

class Screenshots : public ::testing::TestWithParam<Shot> {};

TEST_P(Screenshots, MatchTheReference) {
  const Shot& shot = GetParam();
  const auto dir = test::MakeTempDir("prowl-shot");
  const std::string out = (dir / "shot.png").string();
  std::vector<std::string> args = shot.args;
  // A fresh data folder: every run is the same first visit.
  args.insert(args.end(), {"--size", "640x360", "--data-dir", (dir / "data").string(), "--screenshot", out});
  const ProgramRun run = RunProwl(args);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Image got = Load(out);
  ASSERT_EQ(got.width, 640) << run.output;
  ASSERT_EQ(got.height, 360);

  const std::string reference = std::string(PROWL_REFERENCE_DIR) + "/" + shot.name + ".png";
  if (const char* refresh = std::getenv("PROWL_REFRESH_SCREENSHOTS"); refresh && std::string(refresh) == "1") {
    std::filesystem::copy_file(out, reference, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "reference rewritten: " << reference;
  }
  const Image want = Load(reference);
  ASSERT_EQ(want.width, got.width) << "no reference " << reference << " (run scripts/refresh-screenshots)";
  ASSERT_EQ(want.height, got.height);
  const Difference d = Compare(got, want);
  EXPECT_LE(d.mean, kMeanTolerance) << "kept for a look: " << out;
  EXPECT_LE(d.outlierShare, kOutlierShare) << "kept for a look: " << out;
  if (!HasFailure()) std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Game, Screenshots,
    ::testing::Values(Shot{"main_menu", {"--scene", "MenuQN", "--frames", "30"}},
                      // After the first-visit fly-over: the level waits under its objective panel.
                      Shot{"objective_panel", {"--scene", "SnowGamePlay", "--frames", "300"}},
                      // The hunt script: objective confirmed, the tiger sprinting at the first deer.
                      Shot{"tiger_in_play",
                           {"--scene", "SnowGamePlay", "--input", PROWL_CONTENT_DIR "/input/SnowGamePlay-hunt.txt",
                            "--frames", "420"}}),
    [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

// The window changes nothing in the game: the hunt script gives the same
// log and outcome in the window as in the headless run.
TEST(WindowRun, ScriptedInputGivesTheHeadlessLog) {
  const auto dir = test::MakeTempDir("prowl-same-log");
  const std::string script = PROWL_CONTENT_DIR "/input/SnowGamePlay-hunt.txt";
  const ProgramRun headless = RunProwl({"--headless", "--scene", "SnowGamePlay", "--input", script, "--seconds", "40",
                                        "--data-dir", (dir / "headless").string()},
                                       true);
  const ProgramRun window = RunProwl({"--scene", "SnowGamePlay", "--input", script, "--frames", "2400", "--size",
                                      "320x180", "--data-dir", (dir / "window").string()},
                                     true);
  ASSERT_EQ(headless.exitCode, 0) << headless.output;
  ASSERT_EQ(window.exitCode, 0) << window.output;
  // The hunt really plays out, so equal logs mean something.
  EXPECT_NE(headless.output.find("level completed; level 1; kills 2 of 2"), std::string::npos) << headless.output;
  EXPECT_EQ(window.output, headless.output);
  std::filesystem::remove_all(dir);
}

// Without --headless, prowl opens its window (offscreen here) and runs.
TEST(WindowRun, OpensTheWindowByDefault) {
  const auto dir = test::MakeTempDir("prowl-window");
  const ProgramRun run = RunProwl({"--scene", "Start", "--frames", "3", "--data-dir", (dir / "data").string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("prowl: scene \"Start\" loaded"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("prowl: ran 3 frames at 60 fps"), std::string::npos) << run.output;
  // A script that does not parse is a usage error before any window opens.
  std::ofstream(dir / "bad.txt") << "1.0 jump\n";
  const ProgramRun bad = RunProwl({"--input", (dir / "bad.txt").string(), "--frames", "3"});
  EXPECT_EQ(bad.exitCode, 2) << bad.output;
  EXPECT_NE(bad.output.find("bad.txt:1:"), std::string::npos) << bad.output;
  std::filesystem::remove_all(dir);
}

// The comparison itself: a picture matches itself, and a changed patch the
// size of a button fails it.
TEST(ScreenshotCompare, ToleranceCatchesAMovedWidget) {
  Image a;
  a.width = 100, a.height = 100;
  a.rgba.assign(100 * 100 * 4, 128);
  Image b = a;
  EXPECT_EQ(Compare(a, b).mean, 0);
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 30; ++x) b.rgba[(y * 100 + x) * 4] = 255;  // a 20x20 red patch: 4% of the picture
  const Difference d = Compare(a, b);
  EXPECT_GT(d.outlierShare, kOutlierShare);
  // A faint shift everywhere (rounding) stays inside.
  Image c = a;
  for (size_t i = 0; i < c.rgba.size(); i += 4) c.rgba[i] = 129;
  EXPECT_LE(Compare(a, c).mean, kMeanTolerance);
  EXPECT_EQ(Compare(a, c).outlierShare, 0);
}

}  // namespace
}  // namespace prowl
