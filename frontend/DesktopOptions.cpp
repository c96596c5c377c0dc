/*
 * Turns the command line of the windowed program into a DesktopOptions and holds its help text.
 * ParseDesktopArgs walks the arguments once from left to right, has ParseInt check the numbers and
 * writes accepted values straight into the caller's struct. The first mistake ends the walk with a
 * message, so fields set by earlier flags stay changed. A flag given twice keeps its last value.
 */
#include "frontend/DesktopOptions.h"

#include "engine/app/WholeNumber.h"

namespace prowl::frontend {

const char* const kDesktopUsage =
    "usage: prowl [--scene NAME] [--seed N] [--data-dir DIR] [--content DIR]\n"
    "             [--size WxH] [--fullscreen] [--fps F] [--input FILE]\n"
    "             [--screenshot FILE --frames N]\n"
    "       prowl --headless ...   (see prowl --headless --help)\n"
    "\n"
    "  --scene NAME       scene to start in (default: build position 0)\n"
    "  --seed N           seed of the random source (default 1)\n"
    "  --data-dir DIR     folder of the saved keys\n"
    "  --content DIR      content folder with build.json, scenes/, prefabs/\n"
    "  --size WxH         window size in pixels (default 1280x720)\n"
    "  --fullscreen       start full screen (F11 toggles)\n"
    "  --fps F            advance every frame by 1/F s instead of the real clock\n"
    "  --input FILE       play the scripted input of FILE\n"
    "  --screenshot FILE  write the frame as PNG after --frames N frames, then exit\n"
    "  --frames N         frames to run (with --screenshot: before the picture)\n";

namespace {
// As the headless flags are read: decimal digits only, within [lo, hi].
bool ParseInt(const std::string& text, uint64_t lo, uint64_t hi, uint64_t& out) {
  // Parsing into a local leaves out untouched when the text is rejected or the number lies below
  // lo.
  uint64_t v = 0;
  if (!ParseWholeNumber(text, hi, v) || v < lo) return false;
  out = v;
  return true;
}
}  // namespace

std::string ParseDesktopArgs(int argc, char** argv, DesktopOptions& o) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool hasValue = false;
    // Accepts "--seed=5" beside "--seed 5". The split is at the first '=', so "--content=a=b"
    // gives the value "a=b".
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    if (arg == "--fullscreen" || arg == "--help" || arg == "-h") {
      if (hasValue) return arg + " takes no value";
      (arg == "--fullscreen" ? o.fullscreen : o.help) = true;
      continue;
    }
    // A new flag with a value needs an entry here and a branch below; the final else takes
    // whatever name is left, which is --input.
    static const char* const kValued[] = {"--scene", "--seed",       "--data-dir", "--content", "--size",
                                          "--fps",   "--screenshot", "--frames",   "--input"};
    bool known = false;
    for (const char* k : kValued) known = known || arg == k;
    if (!known) return "unknown flag \"" + arg + "\"";
    if (!hasValue) {
      if (i + 1 >= argc) return arg + " needs a value";
      // Advancing i consumes the value, so the loop doesn't read it again as a flag.
      value = argv[++i];
    }
    // Catches "--scene=" as well as an empty argument after the flag.
    if (value.empty()) return arg + " needs a value";
    uint64_t n = 0;
    if (arg == "--scene") {
      o.scene = value;
    } else if (arg == "--seed") {
      if (!ParseInt(value, 0, UINT64_MAX, n))
        return "--seed needs a non-negative whole number, got \"" + value + "\"";
      o.seed = n;
    } else if (arg == "--data-dir") {
      o.dataDir = value;
    } else if (arg == "--content") {
      o.contentDir = value;
    } else if (arg == "--size") {
      // "1280x720" splits into "1280" and "720". A second 'x' ends up in the height text, which
      // then fails the digits check.
      const size_t x = value.find('x');
      uint64_t w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(value.substr(0, x), 64, 16384, w) ||
          !ParseInt(value.substr(x + 1), 64, 16384, h))
        return "--size needs WIDTHxHEIGHT from 64 to 16384, got \"" + value + "\"";
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (arg == "--fps") {
      if (!ParseInt(value, 1, 1000, n)) return "--fps needs a whole number from 1 to 1000, got \"" + value + "\"";
      o.fps = static_cast<int>(n);
    } else if (arg == "--screenshot") {
      o.screenshot = value;
    } else if (arg == "--frames") {
      if (!ParseInt(value, 1, 100000000, n)) return "--frames needs a whole number >= 1, got \"" + value + "\"";
      o.frames = static_cast<int64_t>(n);
    } else {
      o.inputScript = value;
    }
  }
  // Tested after the loop because the two flags may come in either order. --frames accepts no 0,
  // so 0 here means it was not given.
  if (!o.screenshot.empty() && o.frames == 0) return "--screenshot needs --frames N";
  return {};
}

}  // namespace prowl::frontend
