#pragma once
// The splash: full volume on the first start, ads asked for, then the main
// menu behind the stepped loading bar.
#include <string>

#include "platform/engine.h"
#include "platform/scenes.h"

namespace prowl {

class Image;
class Text;
class Registry;

class SplashLoader : public Component {
 public:
  // --- Content ---
  Ref<Image> loadingFiller;
  Ref<Text> percentText;
  Ref<GameObject> loadingCanvas;

  void Start() override;
  void Loading(const std::string& LevelName);

  static void Register(Registry& registry);

 private:
  AsyncOperation asyncLevelLoad;
  bool isSoundPreferenceClear = true;
};

}  // namespace prowl
