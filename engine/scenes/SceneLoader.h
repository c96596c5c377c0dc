#pragma once
// SceneManager's engine side: loads by name or build position, now or at the
// end of the frame, and the asynchronous loads, stepped once per frame, one
// at a time in the order they were asked for.
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "platform/scenes.h"

namespace prowl {

class ContentLoader;
class SceneLoadJob;

class SceneLoader final : public System {
 public:
  // Objects built per frame, and components whose fields are read per
  // frame, by an asynchronous load.
  static constexpr size_t kStepBudget = 256;

  explicit SceneLoader(ContentLoader& loader);
  ~SceneLoader() override;
  static SceneLoader& Current();

  // The scene's build position, or -1 after logging why there is none.
  int BuildIndexOf(const std::string& name, const char* caller);
  // The scene at a build position, or empty after logging.
  std::string SceneAt(int buildIndex, const char* caller);

  // Now when outside a frame (false when the content is bad), else at the
  // end of this frame; asked for while a scene wakes, as ContentLoader's
  // LoadScene says.
  bool Load(const std::string& name);
  AsyncOperation LoadAsync(const std::string& name);
  static AsyncOperation FailedOperation();

  int sceneCount();
  void EndFrame() override;

 private:
  struct Pending {
    std::unique_ptr<SceneLoadJob> job;
    std::shared_ptr<AsyncLoadState> state;
    bool activating = false;
  };
  void ActivateFront();

  ContentLoader& loader_;
  std::deque<Pending> queue_;
};

}  // namespace prowl
