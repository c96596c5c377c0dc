// The window renderer's frame at 1280 x 720 on Mesa's software renderer
// (llvmpipe, offscreen through EGL): a terrain, obstacles, water, the tiger
// and 100 creatures in view, their health bars and the UI's draw list.
// Goal: <= 8 ms a frame. The frame is timed up to glFinish, so the
// rasterising is counted, not only the command submission.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/rendering/RenderingSystem.h"
#include "frontend/FrameRenderer.h"
#include "frontend/Window.h"
#include "game/RegisterGame.h"
#include "platform/creature_ai.h"
#include "platform/physics.h"
#include "platform/rendering.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

using namespace prowl;

struct Level {
  std::unique_ptr<frontend::Window> window;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<frontend::FrameRenderer> renderer;
  Camera* camera = nullptr;
};

Level BuildLevel(int creatures) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Level l;
  frontend::WindowOptions wo;
  wo.hidden = true;
  wo.vsync = false;
  l.window = std::make_unique<frontend::Window>(wo);
  EngineOptions o;
  o.dataDir = std::filesystem::temp_directory_path() / "prowl-bench-render";
  o.registerKinds = RegisterEngineKinds;
  o.registerGame = [](Registry& r) { RegisterGame(r); };
  l.engine = std::make_unique<Engine>(o);

  // 200 x 200 rolling snow, 65 x 65 samples.
  GameObject* ground = CreateGameObject("Ground");
  ground->transform().SetPosition({-100, 0, -60});
  auto* terrain = ground->AddComponent<TerrainCollider>();
  terrain->size = {200, 12, 200};
  terrain->resolution = 65;
  for (int z = 0; z < 65; ++z)
    for (int x = 0; x < 65; ++x)
      terrain->heights.push_back(0.5f + 0.25f * std::sin(x * 0.3f) * std::cos(z * 0.23f));
  GameObject* lake = CreateGameObject("Lake");
  lake->SetTag("water");
  lake->transform().SetPosition({25, 6.5f, 30});
  auto* water = lake->AddComponent<BoxCollider>();
  water->isTrigger = true;
  water->size = {20, 2, 20};
  for (int i = 0; i < 10; ++i) {
    GameObject* rock = CreateGameObject("Rock");
    rock->transform().SetPosition({-30.0f + i * 6, 6.5f, 45});
    rock->AddComponent<BoxCollider>()->size = {2, 2, 2};
  }
  GameObject* tiger = CreateGameObject("Tiger");
  tiger->SetTag("Player");
  tiger->transform().SetPosition({0, 6, 0});
  // A 10 x 10 herd spread over the view, with bars showing.
  const char* kinds[] = {"Deer", "Boar", "Yak"};
  for (int i = 0; i < creatures; ++i) {
    GameObject* c = CreateGameObject(std::string(kinds[i % 3]) + std::to_string(i));
    c->transform().SetPosition({-22.0f + (i % 10) * 4.9f, 6, 8.0f + (i / 10) * 4.0f});
    c->transform().SetRotation(Quaternion::Euler(0, static_cast<float>(i * 37 % 360), 0));
    c->AddComponent<CreatureAgent>();
  }
  GameObject* cam = CreateGameObject("MainCamera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 14, -14});
  cam->transform().SetRotation(Quaternion::Euler(22, 0, 0));
  l.camera = cam->AddComponent<Camera>();
  l.renderer = std::make_unique<frontend::FrameRenderer>();
  l.engine->Tick(1.0f / 60);
  return l;
}

// Argument: creatures in view.
void BM_RenderFrame(benchmark::State& state) {
  Level l = BuildLevel(static_cast<int>(state.range(0)));
  // Warm: meshes and text built once.
  for (int i = 0; i < 5; ++i) l.renderer->Draw(*l.engine, l.camera, kWidth, kHeight);
  glFinish();
  for (auto _ : state) {
    l.renderer->Draw(*l.engine, l.camera, kWidth, kHeight);
    glFinish();
  }
  const auto& stats = l.renderer->scene().stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  l.renderer.reset();
  l.engine.reset();
}
BENCHMARK(BM_RenderFrame)
    ->Arg(0)
    ->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
