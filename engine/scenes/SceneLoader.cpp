#include "engine/scenes/SceneLoader.h"

#include "engine/content/ContentLoader.h"
#include "engine/content/SceneLoadJob.h"
#include "engine/scenes/AsyncLoadState.h"
#include "platform/app.h"

namespace prowl {

SceneLoader::SceneLoader(ContentLoader& loader) : loader_(loader) {}
SceneLoader::~SceneLoader() = default;

SceneLoader& SceneLoader::Current() { return Engine::Current().GetSystem<SceneLoader>(); }

int SceneLoader::BuildIndexOf(const std::string& name, const char* caller) {
  const BuildOrder& order = loader_.buildOrder();
  if (!order.error().empty()) {
    Log::Error(std::string(caller) + " \"" + name + "\": no build order: " + order.error());
    return -1;
  }
  int index = order.IndexOf(name);
  if (index < 0) {
    std::string listed;
    for (const std::string& s : order.scenes()) listed += (listed.empty() ? "" : ", ") + s;
    Log::Error(std::string(caller) + ": no scene \"" + name + "\" in the build order (build.json lists: " +
               (listed.empty() ? "nothing" : listed) + ")");
  }
  return index;
}

std::string SceneLoader::SceneAt(int buildIndex, const char* caller) {
  const BuildOrder& order = loader_.buildOrder();
  if (!order.error().empty()) {
    Log::Error(std::string(caller) + " " + std::to_string(buildIndex) + ": no build order: " + order.error());
    return {};
  }
  const int count = static_cast<int>(order.scenes().size());
  if (buildIndex < 0 || buildIndex >= count) {
    Log::Error(std::string(caller) + ": build position " + std::to_string(buildIndex) +
               " is out of range (the build order has " + std::to_string(count) +
               (count == 1 ? " scene)" : " scenes)"));
    return {};
  }
  return order.scenes()[static_cast<size_t>(buildIndex)];
}

int SceneLoader::sceneCount() { return static_cast<int>(loader_.buildOrder().scenes().size()); }

bool SceneLoader::Load(const std::string& name) {
  Engine& engine = loader_.engine();
  if (engine.inTick() && !loader_.loading()) {
    // Objects of the old scene may be mid-Update: replace them once the
    // frame is over.
    engine.Defer([&loader = loader_, name] { loader.LoadScene(name); });
    return true;
  }
  // Asked for as a loaded scene wakes: the loader queues it (deferring it
  // here would run it in the same frame's deferred calls, and again, and
  // again, for a scene that asks for itself).
  return loader_.LoadScene(name).ok;
}

AsyncOperation SceneLoader::FailedOperation() {
  auto state = std::make_shared<AsyncLoadState>();
  state->failed = true;
  state->done = true;
  return AsyncOperation(state);
}

AsyncOperation SceneLoader::LoadAsync(const std::string& name) {
  auto state = std::make_shared<AsyncLoadState>();
  queue_.push_back({loader_.BeginLoad(name), state, false});
  return AsyncOperation(state);
}

void SceneLoader::EndFrame() {
  if (queue_.empty()) return;
  Pending& p = queue_.front();
  if (p.activating) return;
  // A load that became ready this frame shows 0.9 for a frame before it
  // activates, so a per-frame progress bar reaches its end.
  const bool wasReady = p.job->ready();
  if (!wasReady) p.job->Step(kStepBudget);
  if (p.job->failed()) {
    p.state->failed = true;
    p.state->done = true;
    queue_.pop_front();
    return;
  }
  p.state->progress = 0.9f * p.job->progress();
  if (wasReady && p.state->allowActivation) {
    p.activating = true;
    loader_.engine().Defer([this] { ActivateFront(); });
  }
}

void SceneLoader::ActivateFront() {
  Pending p = std::move(queue_.front());
  queue_.pop_front();
  p.job->Activate();
  p.state->progress = 1.0f;
  p.state->done = true;
}

}  // namespace prowl
