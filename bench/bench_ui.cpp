// Frame costs of the UI: drawing a menu's widgets, hit-testing a tap, and
// redoing the draw order after a panel opens.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "platform/ui.h"

namespace prowl {
namespace {

struct NullBackend : UiBackend {
  size_t drawn = 0;
  void Draw(const std::vector<UiDrawItem>& items) override { drawn = items.size(); }
};

std::unique_ptr<Engine> MakeEngine() {
  auto dir = std::filesystem::temp_directory_path() / "prowl-bench-ui";
  std::filesystem::create_directories(dir);
  EngineOptions o;
  o.dataDir = dir;
  o.registerKinds = RegisterEngineKinds;
  return std::make_unique<Engine>(o);
}

// n buttons (image, button, label) in rows of 10 under a panel on a canvas.
GameObject* BuildMenu(int n) {
  GameObject* canvas = CreateGameObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* panel = CreateGameObject("Panel", &canvas->transform());
  auto* prt = panel->AddComponent<RectTransform>();
  prt->anchorMin = {0, 0};
  prt->anchorMax = {1, 1};
  prt->sizeDelta = {0, 0};
  panel->AddComponent<CanvasGroup>();
  for (int i = 0; i < n; ++i) {
    GameObject* b = CreateGameObject("Button", &panel->transform());
    auto* rt = b->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {60.0f + 120.0f * static_cast<float>(i % 10), 40.0f + 8.0f * static_cast<float>(i / 10)};
    rt->sizeDelta = {100, 60};
    b->AddComponent<Image>();
    b->AddComponent<Button>();
    GameObject* label = CreateGameObject("Label", &b->transform());
    auto* lrt = label->AddComponent<RectTransform>();
    lrt->anchorMin = {0, 0};
    lrt->anchorMax = {1, 1};
    lrt->sizeDelta = {0, 0};
    label->AddComponent<Text>()->text = "Level";
  }
  return canvas;
}

// A frame of a menu that does not change: the draw list with rectangles.
void BM_UiSteadyFrame(benchmark::State& state) {
  auto engine = MakeEngine();
  auto& ui = engine->GetSystem<UiSystem>();
  ui.SetBackend(std::make_unique<NullBackend>());
  BuildMenu(static_cast<int>(state.range(0)));
  engine->Tick(0.016f);
  for (auto _ : state) engine->Tick(0.016f);
  state.counters["graphics"] = static_cast<double>(ui.drawOrder().size());
}
BENCHMARK(BM_UiSteadyFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One hit-test where the point lies under the bottom-most button only.
void BM_UiRaycast(benchmark::State& state) {
  auto engine = MakeEngine();
  auto& ui = engine->GetSystem<UiSystem>();
  BuildMenu(static_cast<int>(state.range(0)));
  engine->Tick(0.016f);
  for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast({15, 15}));
}
BENCHMARK(BM_UiRaycast)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A panel shown and hidden: the draw order is redone once per change.
void BM_UiPanelToggle(benchmark::State& state) {
  auto engine = MakeEngine();
  auto& ui = engine->GetSystem<UiSystem>();
  GameObject* canvas = BuildMenu(static_cast<int>(state.range(0)));
  GameObject* panel = &canvas->transform().GetChild(0)->gameObject();
  engine->Tick(0.016f);
  bool on = true;
  for (auto _ : state) {
    on = !on;
    panel->SetActive(on);
    benchmark::DoNotOptimize(ui.drawOrder().size());
  }
}
BENCHMARK(BM_UiPanelToggle)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl

BENCHMARK_MAIN();
