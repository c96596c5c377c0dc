#include "engine/ads_sdk/AdsSdkSystem.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/app.h"

namespace prowl::ads {

AdsSdkSystem::AdsSdkSystem() : network_(std::make_unique<SimulatedAdNetwork>(SimulatedAdNetwork::Clock::Lockstep)) {}

// The network thread stops (joined) before the engine's queue goes away.
AdsSdkSystem::~AdsSdkSystem() = default;

AdsSdkSystem& AdsSdkSystem::Current() { return Engine::Current().GetSystem<AdsSdkSystem>(); }

void AdsSdkSystem::LoadSettings(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  const std::string name = file.string();
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Error(name + ": not a regular file; the ad network keeps its defaults");
    return;
  }
  NetworkSettings s;
  try {
    std::ifstream in(file);
    const nlohmann::json j = nlohmann::json::parse(in);
    if (!j.is_object()) throw std::runtime_error("/: expected an object");
    auto number = [&](const char* key, double& out, double lo, double hi) {
      if (!j.contains(key)) return;
      const auto& v = j.at(key);
      if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi)
        throw std::runtime_error(std::string("/") + key + ": expected a number " + std::to_string(lo) + ".." +
                                 std::to_string(hi));
      out = v.get<double>();
    };
    number("loadSeconds", s.loadSeconds, 0, 60);
    number("fullScreenSeconds", s.fullScreenSeconds, 0, 600);
    if (j.contains("defaultFill")) {
      if (!j.at("defaultFill").is_boolean()) throw std::runtime_error("/defaultFill: expected true or false");
      s.defaultFill = j.at("defaultFill").get<bool>();
    }
    if (j.contains("units")) {
      if (!j.at("units").is_object()) throw std::runtime_error("/units: expected an object of unit ids");
      for (const auto& [id, u] : j.at("units").items()) {
        const std::string where = "/units/" + id;
        if (!u.is_object() || !u.contains("fill") || !u.at("fill").is_boolean())
          throw std::runtime_error(where + ": expected {\"fill\": true|false, \"message\": text}");
        UnitOutcome o;
        o.fill = u.at("fill").get<bool>();
        if (u.contains("message")) {
          if (!u.at("message").is_string()) throw std::runtime_error(where + "/message: expected a string");
          o.message = u.at("message").get<std::string>();
        }
        s.units[id] = o;
      }
    }
    if (j.contains("adapters")) {
      if (!j.at("adapters").is_object()) throw std::runtime_error("/adapters: expected an object name -> ready");
      s.adapters.clear();
      for (const auto& [n, ready] : j.at("adapters").items()) {
        if (!ready.is_boolean()) throw std::runtime_error("/adapters/" + n + ": expected true or false");
        s.adapters.emplace_back(n, ready.get<bool>());
      }
    }
  } catch (const std::exception& e) {
    Log::Error(name + ": " + e.what() + "; the ad network keeps its defaults");
    return;
  }
  network_->SetSettings(std::move(s));
}

void AdsSdkSystem::BeginFrame() {
  // Work a call made between frames started (a show, a load with no delay)
  // is done before the frame reads the covering count and runs the queue,
  // so such calls act at the next frame exactly as calls inside a frame do.
  network_->Settle();
  Engine& e = Engine::Current();
  e.SetAppPaused(pauseOnBackground && network_->covering() > 0);
}

void AdsSdkSystem::EndFrame() {
  network_->Advance(Engine::Current().unscaledDeltaTime());
  network_->Settle();
}

}  // namespace prowl::ads
