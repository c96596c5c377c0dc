#pragma once
// An engine on the small ads content folder (tests/fixtures/ads): a start
// scene with the façade, the manager, the mediation settings and the consent
// dialog, then "Splash" at build position 1 and "Shop" at 2. The simulated
// network runs on the frame clock, so every wait below is exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdNetworkManager.h"
#include "ads/AdsPluginScript.h"
#include "ads/MedaitionSetting.h"
#include "engine/ads_sdk/AdsSdkSystem.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "platform/timing.h"
#include "tests/support/EngineFixture.h"

namespace prowl::test {

class AdsTest : public EngineTest {
 protected:
  static constexpr float kDt = 0.25f;  // exact in binary: waits add up exactly

  std::filesystem::path ContentDir() const override { return PROWL_FIXTURES_DIR "/ads"; }

  ads::AdsSdkSystem& Sdk() { return engine().GetSystem<ads::AdsSdkSystem>(); }
  ads::SimulatedAdNetwork& Net() { return Sdk().network(); }

  // Changes the network for the loads asked from now on.
  void Script(const std::function<void(ads::NetworkSettings&)>& edit) {
    ads::NetworkSettings s = Net().settings();
    edit(s);
    Net().SetSettings(s);
  }
  void SetFill(const std::vector<const char*>& units, bool fill, const std::string& message = "No fill.") {
    Script([&](ads::NetworkSettings& s) {
      for (const char* u : units) s.units[u] = ads::UnitOutcome{fill, message, 3};
    });
  }

  // The start scene, as the game starts it, and its first frame.
  void Launch() {
    ASSERT_TRUE(SceneManager::LoadScene(0));
    engine().Tick(kDt);
  }
  // A launch after an earlier run answered the consent dialog.
  void LaunchAnswered(bool consent = false) {
    PrefsStore::SetInt("GDPRShown", 1);
    PrefsStore::SetInt("consent", consent ? 1 : 0);
    Launch();
  }

  AdsPluginScript& Facade() {
    AdsPluginScript* f = AdsPluginScript::Instance;
    EXPECT_NE(f, nullptr);
    return *f;
  }
  AdNetworkManager& Manager() { return *Facade().GetComponent<AdNetworkManager>(); }

  void Tick() { engine().Tick(kDt); }
  void RunFor(float seconds) { engine().RunFor(seconds, kDt); }

  std::vector<ads::SimulatedAdNetwork::Record> Requests(const std::string& kind) {
    std::vector<ads::SimulatedAdNetwork::Record> out;
    for (auto& r : Net().requests())
      if (r.kind == kind) out.push_back(r);
    return out;
  }
  std::vector<std::string> UnitIds(const std::string& kind) {
    std::vector<std::string> out;
    for (auto& r : Requests(kind)) out.push_back(r.unitId);
    return out;
  }

  int Count(const std::string& line) {
    auto lines = LogTexts();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  // Ticks until `n` more requests of `kind` went out (or `maxSeconds` of
  // frames passed) and returns the game time of the frame of each.
  std::vector<double> NextRequestTimes(const std::string& kind, size_t n, float maxSeconds) {
    std::vector<double> times;
    size_t seen = Requests(kind).size();
    const double end = Time::unscaledTime() + maxSeconds;
    while (times.size() < n && Time::unscaledTime() < end) {
      Tick();
      const size_t now = Requests(kind).size();
      for (; seen < now; ++seen) times.push_back(Time::time());
    }
    return times;
  }
};

}  // namespace prowl::test
