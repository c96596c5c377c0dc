#pragma once
// The ads kind of one engine: the simulated network, the SDK's global
// settings, and the app pause while a full-screen ad covers the screen.
// Its network runs on the Lockstep clock, advanced by each frame's real
// time and settled at the end of the frame, so every event an ad sends in a
// frame reaches the main thread at the start of the next. It is settled at
// the start of a frame too, so a call made between frames (a test's, a
// tool's) acts at the next frame in the same way.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/ads_sdk/SimulatedAdNetwork.h"
#include "engine/core/Engine.h"

namespace prowl::ads {

class AdsSdkSystem final : public System {
 public:
  AdsSdkSystem();
  ~AdsSdkSystem() override;
  static AdsSdkSystem& Current();

  SimulatedAdNetwork& network() { return *network_; }
  // Reads content/ads.json when there is one; a bad file logs an error
  // naming it and leaves the defaults.
  void LoadSettings(const std::filesystem::path& file);

  RequestConfiguration requestConfiguration;
  bool pauseOnBackground = false;
  bool mediationConsent = false;
  bool initialized = false;
  // The UTC clock behind MobileAds::UtcNow (tests replace it).
  std::function<std::chrono::system_clock::time_point()> utcClock = [] { return std::chrono::system_clock::now(); };

  void BeginFrame() override;
  void EndFrame() override;

 private:
  std::unique_ptr<SimulatedAdNetwork> network_;
};

}  // namespace prowl::ads
