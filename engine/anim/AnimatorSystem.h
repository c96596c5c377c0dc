#pragma once
// The animation kind's system: advances every awake Animator once a frame,
// delivers clip events, and caches controller assets per engine (a bad one
// is logged once and cached as empty). Content that names a controller is
// checked at load instead: the controller must load, and each of its clip
// events must have a receiver on the Animator's object.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorRuntime.h"
#include "engine/core/Engine.h"
#include "platform/app.h"

namespace prowl {

class AnimatorSystem final : public System {
 public:
  explicit AnimatorSystem(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

  static AnimatorSystem* Current();

  // The named asset, loaded on first use; null (error logged once) when it
  // is missing or bad.
  std::shared_ptr<const AnimatorController> Controller(const std::string& name);
  // The registry's check of the animator controller kind: "" when
  // animators/<name>.json exists and loads, else why not.
  std::string CheckAsset(const std::string& name);
  // The check of an Animator's controller field in content: the controller
  // loads, and every clip event of it has a component on the Animator's
  // object with the operation, taking the event's argument (an asset named
  // by the argument must exist). Fails the load through reader.
  static void CheckForContent(Animator& animator, ContentReader& reader);

  // The event's argument in the form the operation takes; false when it
  // cannot be given one.
  static bool FitArg(const OpArg& given, OpArg::Kind want, OpArg& out);

  void Add(Animator& animator);
  void Remove(Animator& animator);

  // The Animator's playback, set up (or set up again) for the controller
  // its field names now.
  static AnimatorRuntime& Runtime(const Animator& animator);

  // Logs the line the first time its key is seen in this engine.
  void LogOnce(LogLevel level, const std::string& key, const std::string& text);

  void Animate(float dt, float unscaledDt) override;
  void OnComponentDestroyed(Component& c) override;

 private:
  void FireEvent(Animator& animator, const AnimatorClipEvent& e);

  struct Cached {
    std::shared_ptr<const AnimatorController> controller;
    std::string error;  // when controller is null
    bool logged = false;
  };
  Cached& Load(const std::string& name);

  std::filesystem::path contentDir_;
  std::unordered_map<std::string, Cached> cache_;
  std::vector<Animator*> animators_;  // null slots are compacted after a pass
  bool animating_ = false;
  std::unordered_set<std::string> warned_;
};

}  // namespace prowl
