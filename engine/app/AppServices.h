#pragma once
// State behind the application services: what was opened, whether quit was
// asked, which platform runs. Headless runs record URLs instead of opening
// them; the desktop build opens them.
#include <string>
#include <vector>

#include "engine/app/BoundedRecords.h"
#include "platform/app.h"

namespace prowl {

class AppServices {
 public:
  static AppServices& Get();
  void Reset();

  static constexpr size_t kOpenedUrlCap = 256;
  BoundedRecords<std::string> openedUrls{kOpenedUrlCap};  // headless: the newest asked for
  bool quitRequested = false;
  PlatformKind platform = PlatformKind::Headless;
  bool launchUrls = false;  // desktop: hand URLs to the system opener
};

}  // namespace prowl
