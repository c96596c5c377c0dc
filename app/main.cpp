// The prowl program. By default it opens the desktop window (frontend/);
// --headless loads a scene and runs the frame loop with a fixed step,
// printing the log.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/ScriptedRun.h"
#include "engine/app/WholeNumber.h"
#include "engine/core/Engine.h"
#include "frontend/DesktopApp.h"
#include "game/RegisterGame.h"
#include "platform/app.h"
#include "platform/scenes.h"

namespace {

// Also the exit status when the input script cannot be read.
constexpr int kUsageError = 2;
constexpr int kContentError = 1;

constexpr const char* kUsage =
    "usage: prowl --headless [--scene NAME] [--seconds S] [--fps F] [--seed N]\n"
    "             [--data-dir DIR] [--content DIR] [--input FILE]\n"
    "\n"
    "  --headless      run without a window (without it prowl opens one; see prowl --help)\n"
    "  --scene NAME    scene to start in (default: build position 0 of build.json)\n"
    "  --seconds S     seconds of game time to run, at most 86400 (default 5)\n"
    "  --fps F         frames per second; each frame advances 1/F s (default 60)\n"
    "  --seed N        seed of the random source (default 1)\n"
    "  --data-dir DIR  folder of the saved keys (default: $XDG_DATA_HOME/prowl)\n"
    "  --content DIR   content folder with build.json, scenes/, prefabs/\n"
    "  --input FILE    play the timed input changes of FILE and print the level's outcome\n"
    "  --help          show this and exit\n"
    "\n"
    "Exit status: 0 when the run ends, 1 when the content cannot be loaded,\n"
    "2 for a usage error.\n";

// Defaults stand for flags that are not given: 5 s at 60 fps makes 300 frames.
struct Options {
  bool headless = false;
  bool help = false;
  std::string scene;
  double seconds = 5;
  int fps = 60;
  uint64_t seed = 1;
  std::string dataDir;
  std::string contentDir = PROWL_CONTENT_DIR;
  std::string inputFile;
};

// Longest run: a day of game time. Far more than any test or soak needs, and
// seconds * fps frames stays well inside an int64.
constexpr double kMaxSeconds = 86400;

// Strict decimal numbers (engine/app/WholeNumber.h); seconds may carry a
// fraction of digits too. strtod alone would take signs, exponents, hex, inf.
bool ParseWhole(const std::string& text, uint64_t max, uint64_t& out) {
  return prowl::ParseWholeNumber(text, max, out);
}

// Checks the digits on each side of the first dot separately: "2.5" passes as "2" and "5", while
// "1.2.3" fails because "2.3" still holds a dot. The output is written only on success, so a
// rejected text leaves the earlier value.
bool ParseSeconds(const std::string& text, double& out) {
  const size_t dot = text.find('.');
  const size_t intEnd = dot == std::string::npos ? text.size() : dot;
  const std::string_view view(text);
  if (!prowl::IsDecimalDigits(view.substr(0, intEnd))) return false;
  if (dot != std::string::npos && !prowl::IsDecimalDigits(view.substr(dot + 1))) return false;
  // Only digits and one dot are left, so strtod reads exactly them.
  const double v = std::strtod(text.c_str(), nullptr);
  // A digit string too large for a double comes back from strtod as infinity and is rejected here
  // as well.
  if (!(v <= kMaxSeconds)) return false;
  out = v;
  return true;
}

bool ParseFps(const std::string& text, int& out) {
  uint64_t v = 0;
  // Zero is refused because main divides by fps to get the frame step.
  if (!ParseWhole(text, 1000, v) || v < 1) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseSeed(const std::string& text, uint64_t& out) { return ParseWhole(text, UINT64_MAX, out); }

// Fills options from argv; returns the usage error, empty when none.
std::string ParseArgs(int argc, char** argv, Options& o) {
  // Values are stored as they are read, so a repeated flag keeps its last value, and an error can
  // leave earlier flags already applied.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool hasValue = false;
    // Splits at the first '=' only: "--scene=a=b" gives the flag "--scene" and the value "a=b".
    // Words without the leading "--" stay whole and end up as unknown flags, apart from "-h".
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    if (arg == "--headless" || arg == "--help" || arg == "-h") {
      if (hasValue) return arg + " takes no value";
      (arg == "--headless" ? o.headless : o.help) = true;
      continue;
    }
    const bool takesValue = arg == "--scene" || arg == "--seconds" || arg == "--fps" || arg == "--seed" ||
                            arg == "--data-dir" || arg == "--content" || arg == "--input";
    if (!takesValue) return "unknown flag \"" + arg + "\"";
    // hasValue is kept apart from an empty value: "--scene=" reaches the empty check below instead
    // of swallowing the next word.
    if (!hasValue) {
      if (i + 1 >= argc) return arg + " needs a value";
      // The next word is taken as it stands, even when it looks like a flag: "--scene --fps" names
      // a scene "--fps".
      value = argv[++i];
    }
    if (arg == "--scene") {
      if (value.empty()) return "--scene needs a scene name";
      o.scene = value;
    } else if (arg == "--seconds") {
      if (!ParseSeconds(value, o.seconds))
        return "--seconds needs a number of seconds >= 0 (at most 86400, a day), written in decimal, got \"" + value +
               "\"";
    } else if (arg == "--fps") {
      if (!ParseFps(value, o.fps)) return "--fps needs a whole number from 1 to 1000, got \"" + value + "\"";
    } else if (arg == "--seed") {
      if (!ParseSeed(value, o.seed)) return "--seed needs a non-negative whole number, written in decimal, got \"" + value + "\"";
    } else if (arg == "--data-dir") {
      if (value.empty()) return "--data-dir needs a folder";
      o.dataDir = value;
    } else if (arg == "--input") {
      if (value.empty()) return "--input needs a file";
      o.inputFile = value;
    } else {
      // Only --content can get here, since takesValue has already turned away other names. A new
      // flag with a value needs both an entry there and a branch of its own above this one.
      if (value.empty()) return "--content needs a folder";
      o.contentDir = value;
    }
  }
  return {};
}

// Runs up to `frames` frames of dt; stops early when the game quits.
// Returns the frames run.
int64_t RunFrames(prowl::Engine& engine, int64_t frames, float dt) {
  int64_t ran = 0;
  // Quit is tested before each tick, so the frame that asks for it still finishes and is counted.
  while (ran < frames && !prowl::Application::quitRequested()) {
    engine.Tick(dt);
    ++ran;
  }
  return ran;
}

}  // namespace

int main(int argc, char** argv) {
  // Decided before ParseArgs, so a windowed run does not pass through the parser here, which knows
  // just the headless flags.
  if (prowl::frontend::WantsWindow(argc, argv)) return prowl::frontend::RunDesktop(argc, argv, prowl::LevelOutcome);
  Options o;
  // Errors come before help: "--help --bogus" reports the unknown flag and exits with 2.
  if (std::string error = ParseArgs(argc, argv, o); !error.empty()) {
    std::fprintf(stderr, "prowl: %s\nrun \"prowl --help\" for the flags\n", error.c_str());
    return kUsageError;
  }
  if (o.help) {
    std::fputs(kUsage, stdout);
    std::fputs("\n", stdout);
    std::fputs(prowl::frontend::DesktopUsage(), stdout);
    return 0;
  }

  std::optional<prowl::InputScriptPlayer> script;
  // Loaded before the engine is built, so an unreadable script ends the run early. LoadInputScript
  // has already printed the reason.
  if (!o.inputFile.empty() && !(script = prowl::LoadInputScript(o.inputFile))) return kUsageError;

  prowl::EngineOptions options;
  options.contentDir = o.contentDir;
  options.dataDir = o.dataDir;
  options.seed = o.seed;
  options.registerKinds = prowl::RegisterEngineKinds;
  options.registerGame = [](prowl::Registry& r) { prowl::RegisterGame(r); };
  options.echoLog = true;
  prowl::Engine engine(options);

  // An empty name means no --scene was given, as ParseArgs refuses an empty one; build position 0
  // is loaded then.
  const bool loaded = o.scene.empty() ? prowl::SceneManager::LoadScene(0) : prowl::SceneManager::LoadScene(o.scene);
  if (!loaded) {
    // The quoted name is a temporary string that lives until the fprintf call ends, so its c_str()
    // stays valid for the print.
    std::fprintf(stderr, "prowl: cannot start: scene %s did not load from %s\n",
                 o.scene.empty() ? "at build position 0" : ("\"" + o.scene + "\"").c_str(), o.contentDir.c_str());
    return kContentError;
  }
  const std::string scene = prowl::SceneManager::activeSceneName();
  prowl::Log::Info("prowl: scene \"" + scene + "\" loaded");

  // Rounds to the nearest whole frame: 2.5 s at 60 fps gives 150, 0.01 s gives 0.6 and so 1 frame,
  // and 0 s runs none. The largest run is 86400 * 1000 = 86,400,000 frames.
  const int64_t frames = std::llround(o.seconds * o.fps);
  const float dt = 1.0f / static_cast<float>(o.fps);
  const int64_t ran = script ? prowl::RunScriptedFrames(engine, *script, frames, dt) : RunFrames(engine, frames, dt);
  // Fewer frames than asked means the game quit; a quit during the very last frame reads as a full
  // run. The scene name is fetched again because play may have changed scenes since the start.
  prowl::Log::Info((ran < frames ? "prowl: the game quit after " + std::to_string(ran) + " frames"
                                 : "prowl: ran " + std::to_string(ran) + " frames at " + std::to_string(o.fps) + " fps") +
                   " in scene \"" + prowl::SceneManager::activeSceneName() + "\"");
  // Runs while the engine is still alive, since it is destroyed when main returns.
  if (script) std::puts(prowl::LevelOutcome().c_str());
  return 0;
}
