#pragma once
// Scenes by name or build position. A load replaces every object of the
// active scene except those kept by DontDestroyOnLoad, and ends their
// sequences. A load asked for during a frame happens at the end of it.
// Main thread only: other threads reach the engine through platform/mainthread.h.
#include <memory>
#include <string>

namespace prowl {

struct AsyncLoadState;

// Progress of an asynchronous load: 0..0.9 while loading, 0.9 while held
// back by allowSceneActivation = false, 1.0 once the scene is active.
class AsyncOperation {
 public:
  AsyncOperation() = default;
  explicit AsyncOperation(std::shared_ptr<AsyncLoadState> state) : state_(std::move(state)) {}
  float progress() const;
  bool isDone() const;
  // True when the load could not start or its content was bad; isDone is
  // then true as well and the previous scene stays active.
  bool failed() const;
  bool allowSceneActivation() const;
  void SetAllowSceneActivation(bool allow);
  bool valid() const { return state_ != nullptr; }

 private:
  std::shared_ptr<AsyncLoadState> state_;
};

namespace SceneManager {
// False (and a logged error) for a name or position that is not in the
// build order; the active scene is then left as it is.
bool LoadScene(const std::string& name);
bool LoadScene(int buildIndex);
AsyncOperation LoadSceneAsync(const std::string& name);
AsyncOperation LoadSceneAsync(int buildIndex);
std::string activeSceneName();
int activeSceneBuildIndex();
int sceneCountInBuildSettings();
}  // namespace SceneManager

}  // namespace prowl
