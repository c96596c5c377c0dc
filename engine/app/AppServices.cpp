#include "engine/app/AppServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/app.h"

extern char** environ;

namespace prowl {

AppServices& AppServices::Get() {
  static AppServices services;
  return services;
}

void AppServices::Reset() {
  openedUrls.Clear();
  quitRequested = false;
}

namespace Application {

void OpenURL(const std::string& url) {
  AppServices& s = AppServices::Get();
  s.openedUrls.Add(url);
  if (!s.launchUrls) return;
  // Only web and store addresses; the URL is one argv entry, no shell.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0 && url.rfind("market://", 0) != 0) {
    Log::Warning("OpenURL: refused an address that is not http(s) or market: " + url);
    return;
  }
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    Log::Warning("OpenURL: could not start xdg-open for " + url);
    return;
  }
  // Reap it without blocking the frame for long: xdg-open hands off and exits.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
}

void Quit() { AppServices::Get().quitRequested = true; }
bool quitRequested() { return AppServices::Get().quitRequested; }
PlatformKind platform() { return AppServices::Get().platform; }

}  // namespace Application

}  // namespace prowl
