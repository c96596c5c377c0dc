#pragma once
// The flags of the windowed program.
#include <cstdint>
#include <string>

namespace prowl::frontend {

struct DesktopOptions {
  std::string scene;           // empty: build position 0
  std::string contentDir;
  std::string dataDir;
  uint64_t seed = 1;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string screenshot;      // PNG written after `frames` frames, then exit
  int64_t frames = 0;          // 0: run until the window closes
  int fps = 0;                 // fixed frame step 1/fps; 0: the real clock
  std::string inputScript;     // scripted input file
  bool help = false;
};

// Empty when the flags are fine, else the usage error.
std::string ParseDesktopArgs(int argc, char** argv, DesktopOptions& out);

extern const char* const kDesktopUsage;

}  // namespace prowl::frontend
