#pragma once
// The simulated ad network behind platform/ads_sdk.h: a network thread that
// answers loads and plays full-screen ads on a clock, by settings.
//
// Clocks: Real follows the steady clock; Lockstep is advanced by the
// engine, frame by frame, and the network settles (runs everything due)
// before the frame ends, so headless runs and tests repeat exactly.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads_sdk.h"

namespace prowl::ads {

struct UnitOutcome {
  bool fill = true;
  std::string message = "No fill.";  // the error of a failed load
  int code = 3;
};

struct NetworkSettings {
  double loadSeconds = 0.5;
  double fullScreenSeconds = 3.0;
  bool defaultFill = true;
  std::map<std::string, UnitOutcome> units;  // by ad unit id
  std::vector<std::pair<std::string, bool>> adapters{{"GADMobileAds", true}};
  Reward reward{"coins", 1};
  AdValue paid{"USD", 1500};
  NativeAd::Content native{"Prowl Plus", "Prowl Studio", "Store", "Hunt in the snow.", "NativeIcon",
                           "AdChoices"};
  // The outcome of a load of this unit id (an empty id never fills).
  UnitOutcome OutcomeFor(const std::string& unitId) const;
};

// Callbacks and flags one ad shares with the network thread.
struct AdState {
  std::mutex mutex;
  std::string unitId;
  std::atomic<bool> destroyed{false};
  std::atomic<bool> loaded{false};
  std::atomic<bool> showing{false};
  std::atomic<bool> visible{false};
  // Copies of the ad's callbacks, taken on the main thread at LoadAd / Show.
  std::function<void()> onLoaded, onOpening, onClosed, onImpression;
  std::function<void(const AdError&)> onFailedToLoad, onFailedToShow;
  std::function<void(const Reward&)> onReward;
  std::function<void(const AdValue&)> onPaid;
};

class SimulatedAdNetwork {
 public:
  enum class Clock { Real, Lockstep };

  explicit SimulatedAdNetwork(Clock clock);
  ~SimulatedAdNetwork();
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  // Main thread. Settings read by loads scheduled from now on.
  void SetSettings(NetworkSettings settings);
  NetworkSettings settings() const;

  // Runs fn on the network thread `delay` seconds of the network clock from now.
  void Schedule(double delaySeconds, std::function<void()> fn);
  // Lockstep: moves the clock on. Real: nothing.
  void Advance(double seconds);
  // Returns once nothing due is waiting or running (Lockstep; Real returns at once).
  void Settle();
  double now() const;

  // Full-screen ads covering the screen now (network thread writes).
  int covering() const { return covering_.load(); }
  void AddCovering(int delta) { covering_ += delta; }

  // What was asked of the network, for tests (main thread).
  struct Record {
    std::string kind;  // "banner", "interstitial", "rewarded", "appopen", "native"
    std::string unitId;
    AdRequest request;
  };
  void RecordRequest(Record r);
  std::vector<Record> requests() const;

 private:
  struct Job {
    double due;
    uint64_t seq;
    std::function<void()> fn;
    bool operator>(const Job& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  void Loop();
  double NowLocked() const;

  const Clock clock_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::priority_queue<Job, std::vector<Job>, std::greater<Job>> jobs_;
  uint64_t seq_ = 0;
  double lockstepNow_ = 0;
  bool running_ = false;
  bool stop_ = false;
  std::atomic<int> covering_{0};
  NetworkSettings settings_;
  std::vector<Record> requests_;
  std::thread thread_;
};

}  // namespace prowl::ads
