#pragma once
// The windowed prowl program: the same engine and game as the headless run,
// driven by the real clock (or a fixed step), drawn with OpenGL, heard
// through SDL_mixer and played with keyboard, mouse, gamepad or touch.
#include <functional>
#include <string>

namespace prowl::frontend {

// True unless the flags ask for the headless run or for help.
bool WantsWindow(int argc, char** argv);
// The windowed program's flags, for --help.
const char* DesktopUsage();

// Runs the window until it closes, the game quits or --frames ran out.
// With --input, `outcome` gives the line printed at the end (the same the
// headless run prints). Exit status: 0 done, 1 content or window failure,
// 2 usage error.
int RunDesktop(int argc, char** argv, const std::function<std::string()>& outcome = {});

}  // namespace prowl::frontend
