#pragma once
// A fresh engine whose content folder is a scratch copy of the animator
// fixtures, so a test may also write controllers of its own; and a probe
// component whose operations clip events call.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/LogSink.h"
#include "platform/animation.h"
#include "platform/registry.h"
#include "tests/support/EngineFixture.h"

namespace prowl::test {

struct Probe : Component {
  std::vector<std::string> calls;
  std::function<void()> onPing;
  void Ping() {
    calls.push_back("Ping");
    if (onPing) onPing();
  }
  void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
  void Tick() { calls.push_back("Tick"); }
  void PlayerDeathFunction() { calls.push_back("PlayerDeathFunction"); }
};

// A second type answering one of the same operations.
struct Echo : Component {
  int pings = 0;
  void Ping() { ++pings; }
};

// Has no operations at all.
struct Mute : Component {};

class AnimTest : public EngineTest {
 protected:
  void SetUp() override {
    content_ = MakeTempDir("prowl-anim");
    std::filesystem::copy(std::filesystem::path(PROWL_FIXTURES_DIR) / "animators", content_ / "animators");
    EngineTest::SetUp();
    engine()
        .registry()
        .Component<Probe>("Probe")
        .Op("Ping", &Probe::Ping)
        .Op("Count", &Probe::Count)
        .Op("Tick", &Probe::Tick)
        .Op("PlayerDeathFunction", &Probe::PlayerDeathFunction);
    engine().registry().Component<Echo>("Echo").Op("Ping", &Echo::Ping);
    engine().registry().Component<Mute>("Mute");
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(content_, ec);
  }
  std::filesystem::path ContentDir() const override { return content_; }

  void WriteController(const std::string& name, const std::string& json) {
    std::ofstream(content_ / "animators" / (name + ".json")) << json;
  }
  // kind: "scenes" or "prefabs".
  void WriteContent(const std::string& kind, const std::string& name, const std::string& json) {
    std::filesystem::create_directories(content_ / kind);
    std::ofstream(content_ / kind / (name + ".json")) << json;
  }

  // An object with an Animator playing `controller`, fields set before it
  // wakes, as the content loader does.
  template <class... Extra>
  Animator* Spawn(const std::string& controller, const std::string& name = "Cat") {
    GameObject* go = CreateGameObject(name);
    go->SetActive(false);
    (go->AddComponent<Extra>(), ...);
    auto* a = go->AddComponent<Animator>();
    a->controller = controller;
    go->SetActive(true);
    return a;
  }

  // Log lines of one level, in order.
  std::vector<std::string> Lines(LogLevel level) const {
    std::vector<std::string> out;
    for (const LogLine& l : LogSink::Get().lines())
      if (l.level == level) out.push_back(l.text);
    return out;
  }

 private:
  std::filesystem::path content_;
};

}  // namespace prowl::test
