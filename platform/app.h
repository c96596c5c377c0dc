#pragma once
// Application services: the debug log, random numbers, URLs, quitting and
// the platform kind.
// Main thread only: other threads reach the engine through platform/mainthread.h.
#include <cstdint>
#include <functional>
#include <string>

namespace prowl {

// One line of text on the debug log. Tests capture the lines; the headless
// program prints them.
namespace Log {
void Info(const std::string& line);
void Warning(const std::string& line);
void Error(const std::string& line);
}  // namespace Log

enum class LogLevel { Info, Warning, Error };

// Seedable process-wide random source (the engine seeds it).
namespace Random {
// Uniform integer in [min, max); returns min when max <= min.
int Range(int min, int max);
// Uniform float in [min, max].
float Range(float min, float max);
// Uniform float in [0, 1].
float Value();
void Seed(uint64_t seed);
}  // namespace Random

enum class PlatformKind { Desktop, Headless, Android, IPhone };

namespace Application {
// Opens an address in the browser or store. The address goes to the opener
// as one argument, never through a shell.
void OpenURL(const std::string& url);
void Quit();
bool quitRequested();
PlatformKind platform();
}  // namespace Application

}  // namespace prowl
