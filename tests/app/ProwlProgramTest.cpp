/*
 * Runs the built prowl binary as a child process and checks its exit code and the text it prints.
 * RunProwl turns an argument list into a ProgramRun, and the tests compare that with tables of
 * expected codes and text fragments. The codes expected here are 0 for a finished run, 1 for
 * content that cannot be loaded and 2 for a bad argument or input script. Content and data folders
 * are temporary, and each test removes its own at the end.
 */
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

// POSIX asks the program to declare this itself. It is handed to posix_spawn so that the child
// runs with the test's own environment.
extern char** environ;

namespace prowl {
namespace {

struct ProgramRun {
  // Stays -1 when the pipe or the spawn fails or a signal ends the child. A normal exit gives 0 to
  // 255, so the two cannot be confused.
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Blocks until the child has closed its output and exited, so a program that never ends would hang
// the test here.
ProgramRun RunProwl(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both streams go to the same pipe, so a case need not say which of them carries its message.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  // The array borrows the characters of PROWL_BINARY and of `args`, which outlive the spawn call.
  // posix_spawn takes non-const pointers, hence the casts, and needs the closing null to find the
  // end of the list.
  std::vector<char*> argv{const_cast<char*>(PROWL_BINARY)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, PROWL_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write end before reading: read reports the end only when no write
  // end is open, so the loop below would otherwise wait forever.
  close(pipeFds[1]);
  ProgramRun run;
  char buffer[4096];
  // Output is drained before waitpid. A child that prints more than the pipe holds would block in
  // its write and never exit if the parent waited for it first.
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  // With no child started, `pid` names nothing to wait for, so the run goes back with exit code
  // -1.
  if (spawned != 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// One row of a table: every fragment in `says` must occur somewhere in the output, in no
// particular order.
struct ProgramCase {
  std::vector<std::string> args;
  int exitCode;
  std::vector<std::string> says;
};

TEST(ProwlProgram, FlagsExitCodesAndMessages) {
  const std::string data = test::MakeTempDir("prowl-app").string();
  const std::string fixtures = std::string(PROWL_FIXTURES_DIR) + "/content/scenes";
  const std::string dirBuild = test::MakeTempDir("prowl-app-dirbuild").string();
  // A folder takes the name of the expected file, so the path exists but cannot be read as a file.
  std::filesystem::create_directories(dirBuild + "/build.json");
  const std::string noScenes = test::MakeTempDir("prowl-app-noscenes").string();
  std::ofstream(noScenes + "/build.json") << R"({ "scenes": [] })";
  // Frame counts are seconds times rate: 0.5 s at the default 60 fps gives 30 frames, and 0.25 s
  // at 20 fps gives 5. The accepted seed 18446744073709551615 is the largest unsigned 64-bit
  // value; the refused one is a single step higher. Rows that get as far as loading content name
  // the temporary data folder, while the rows refused with code 2 stop too early to need one.
  const ProgramCase cases[] = {
      {{"--help"}, 0, {"usage: prowl --headless", "--seconds S"}},
      {{"--headless", "--seconds", "0.5", "--data-dir", data}, 0, {"scene \"Start\" loaded", "ran 30 frames at 60 fps"}},
      {{"--headless", "--seconds=1", "--fps=10", "--seed=7", "--data-dir", data}, 0, {"ran 10 frames at 10 fps"}},
      {{"--headless", "--scene", "Nope", "--data-dir", data}, 1, {"no scene \"Nope\" in the build order"}},
      {{"--headless", "--content", fixtures, "--scene", "Broken", "--data-dir", data},
       1,
       {"scenes/Broken.json: /objects/0/components/0/type: unknown component type \"NoSuchType\""}},
      {{"--bogus"}, 2, {"unknown flag \"--bogus\""}},
      {{"--headless", "--fps", "abc"}, 2, {"--fps needs a whole number"}},
      {{"--headless", "--seconds", "-1"}, 2, {"--seconds needs a number of seconds >= 0"}},
      {{"--headless", "--scene"}, 2, {"--scene needs a value"}},
      // Numbers are decimal, the whole argument, and a run lasts at most a day.
      {{"--headless", "--seconds", "1e17"}, 2, {"--seconds needs a number of seconds >= 0 (at most 86400"}},
      {{"--headless", "--seconds", "1e308"}, 2, {"--seconds needs"}},
      {{"--headless", "--seconds", "86400.5"}, 2, {"--seconds needs"}},
      {{"--headless", "--seconds", "0x10"}, 2, {"--seconds needs"}},
      {{"--headless", "--seconds", "inf"}, 2, {"--seconds needs"}},
      {{"--headless", "--seconds", " 1"}, 2, {"--seconds needs"}},
      {{"--headless", "--seconds", "1."}, 2, {"--seconds needs"}},
      {{"--headless", "--seed", "+5"}, 2, {"--seed needs a non-negative whole number"}},
      {{"--headless", "--seed", "0x10"}, 2, {"--seed needs"}},
      {{"--headless", "--seed", "18446744073709551616"}, 2, {"--seed needs"}},
      {{"--headless", "--fps", "+60"}, 2, {"--fps needs a whole number"}},
      {{"--headless", "--fps", "1001"}, 2, {"--fps needs a whole number"}},
      {{"--headless", "--seconds", "0.25", "--fps", "20", "--seed", "18446744073709551615", "--data-dir", data},
       0,
       {"ran 5 frames at 20 fps"}},
      {{"--headless", "--seconds", "0", "--data-dir", data}, 0, {"ran 0 frames at 60 fps"}},
      // Content that is no file fails at load, naming it.
      {{"--headless", "--content", dirBuild, "--data-dir", data},
       1,
       {"build.json: cannot read the file", "a directory, not a regular file"}},
      {{"--headless", "--content", noScenes, "--data-dir", data}, 1, {"build.json: /scenes: the build order lists no scenes"}},
      {{"--scene", "Start"}, 2, {"the desktop window is not built yet"}},
  };
  for (const ProgramCase& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    ProgramRun run = RunProwl(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    for (const std::string& text : c.says) EXPECT_NE(run.output.find(text), std::string::npos) << run.output;
  }
  std::filesystem::remove_all(data);
  std::filesystem::remove_all(dirBuild);
  std::filesystem::remove_all(noScenes);
}

// A controller fault in the first scene stops the program at load, as any
// content fault does, instead of being logged while the run goes on.
TEST(ProwlProgram, BadAnimatorControllerFailsTheStart) {
  const std::filesystem::path dir = test::MakeTempDir("prowl-app-anim");
  // Creates the parent folders first, because an ofstream does not make them and would fail
  // without a word.
  auto write = [&](const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel) << text;
  };
  write("build.json", R"({ "scenes": ["Cat"] })");
  write("scenes/Cat.json",
        R"({ "objects": [ { "name": "Cat", "components": [ { "type": "Animator", "fields": { "controller": "Cat" } } ] } ] })");
  // The zero length is the fault under test; the scene and the build order around it are well
  // formed.
  write("animators/Cat.json", R"({ "states": [ { "name": "Idle", "length": 0 } ] })");
  ProgramRun run = RunProwl({"--headless", "--content", dir.string(), "--data-dir", (dir / "data").string()});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  // The message links both files: the scene and the JSON path of the field that names the
  // controller, then the controller file and the path of the bad value.
  EXPECT_NE(run.output.find("scenes/Cat.json: /objects/0/components/0/fields/controller: animator controller \"Cat\" "
                            "does not load: animators/Cat.json: /states/0/length: expected a clip length above 0 "
                            "seconds"),
            std::string::npos)
      << run.output;
  std::filesystem::remove_all(dir);
}

// Plays a hunt from a script in the game's content folder and reads the result from the printed
// outcome line, then checks how unusable input scripts are refused.
TEST(ProwlProgram, InputScriptPlaysTheHuntAndPrintsTheOutcome) {
  const std::string data = test::MakeTempDir("prowl-app").string();
  const std::string hunt = std::string(PROWL_CONTENT_DIR) + "/input/SnowGamePlay-hunt.txt";
  ProgramRun run = RunProwl(
      {"--headless", "--scene", "SnowGamePlay", "--input", hunt, "--seconds", "30", "--data-dir", data});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // A fresh data folder has no level chosen: level 1 plays, and with no
  // level picked in the selection nothing is unlocked.
  EXPECT_NE(run.output.find("prowl: outcome: level completed; level 1; kills 2 of 2; earning 400; Coins "),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("no button to tap"), std::string::npos) << run.output;

  const std::string bad = data + "/bad.txt";
  std::ofstream(bad) << "# fine\n1.0 axis Vertical 1\n2.0 axis Vertical\n";
  const ProgramCase cases[] = {
      {{"--headless", "--input", bad}, 2, {bad + ":3: expected \"axis <name> <value>\""}},
      {{"--headless", "--input", data + "/none.txt"}, 2, {"none.txt: cannot open the input script"}},
      {{"--headless", "--input"}, 2, {"--input needs a value"}},
  };
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.args.back());
    ProgramRun r = RunProwl(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    for (const std::string& text : c.says) EXPECT_NE(r.output.find(text), std::string::npos) << r.output;
  }
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace prowl
