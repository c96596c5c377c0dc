/*
 * Turns the game's scene calls into work for the SceneLoader system, and reads an AsyncOperation
 * through the state it shares with that loader. A name or build position is checked against the
 * build order first, so a bad one is logged and refused before a load begins. An operation without
 * state reads as not done and not failed, with zero progress.
 */
#include "engine/core/Engine.h"
#include "engine/scenes/AsyncLoadState.h"
#include "engine/scenes/SceneLoader.h"
#include "platform/scenes.h"

namespace prowl {

float AsyncOperation::progress() const { return state_ ? state_->progress : 0.0f; }
bool AsyncOperation::isDone() const { return state_ && state_->done; }
bool AsyncOperation::failed() const { return state_ && state_->failed; }
bool AsyncOperation::allowSceneActivation() const { return !state_ || state_->allowActivation; }
void AsyncOperation::SetAllowSceneActivation(bool allow) {
  // SceneLoader::EndFrame reads this flag as it steps the front load, so false holds a ready load
  // unactivated, and the loads queued behind it wait too.
  if (state_) state_->allowActivation = allow;
}

namespace SceneManager {

bool LoadScene(const std::string& name) {
  SceneLoader& loader = SceneLoader::Current();
  if (loader.BuildIndexOf(name, "LoadScene") < 0) return false;
  return loader.Load(name);
}

bool LoadScene(int buildIndex) {
  SceneLoader& loader = SceneLoader::Current();
  std::string name = loader.SceneAt(buildIndex, "LoadScene");
  return !name.empty() && loader.Load(name);
}

AsyncOperation LoadSceneAsync(const std::string& name) {
  SceneLoader& loader = SceneLoader::Current();
  // The failed operation is already done, so a caller polling isDone does not wait forever.
  if (loader.BuildIndexOf(name, "LoadSceneAsync") < 0) return SceneLoader::FailedOperation();
  return loader.LoadAsync(name);
}

AsyncOperation LoadSceneAsync(int buildIndex) {
  SceneLoader& loader = SceneLoader::Current();
  std::string name = loader.SceneAt(buildIndex, "LoadSceneAsync");
  if (name.empty()) return SceneLoader::FailedOperation();
  return loader.LoadAsync(name);
}

std::string activeSceneName() {
  SceneData* scene = Engine::Current().activeScene();
  return scene ? scene->name : std::string();
}

int activeSceneBuildIndex() {
  SceneData* scene = Engine::Current().activeScene();
  return scene ? scene->buildIndex : -1;
}

int sceneCountInBuildSettings() { return SceneLoader::Current().sceneCount(); }

}  // namespace SceneManager

}  // namespace prowl
