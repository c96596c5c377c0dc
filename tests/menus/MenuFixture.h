#pragma once
// The game's own menu scenes loaded through the content loader, with
// helpers to reach their objects, press their buttons and follow the flow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsPluginScript.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "levelplay/PrefsKeys.h"
#include "menus/ModeSelectionScript.h"
#include "menus/TigersSelection.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTap.h"

namespace prowl::test {

// Watches a label from outside its scene: the text it showed at the end of
// each frame the scene was active, including the frame a load replaced it.
class LabelWatcher : public Component {
 public:
  std::string scene;
  std::string path;
  int frames = 0;
  std::string last;
  void LateUpdate() override {
    if (SceneManager::activeSceneName() != scene) return;
    ++frames;
    // Hidden or not: a loading panel is often hidden in the frame it finishes.
    const auto slash = path.find('/');
    for (GameObject* r : Engine::Current().activeScene()->roots)
      if (r->name() == path.substr(0, slash))
        if (Transform* t = r->transform().Find(path.substr(slash + 1)))
          if (Text* text = t->gameObject().GetComponent<Text>()) last = text->text;
  }
};

class MenuTest : public EngineTest {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  void Load(const std::string& scene) {
    ASSERT_TRUE(SceneManager::LoadScene(scene)) << scene;
    ASSERT_EQ(SceneManager::activeSceneName(), scene);
  }
  std::string Scene() const { return SceneManager::activeSceneName(); }

  void Tick(int frames = 1) { engine().Run(frames, kDt); }
  void RunFor(float seconds) { engine().RunFor(seconds, kDt); }
  // Frames until the active scene is `name`; false when not within maxSeconds.
  bool RunUntilScene(const std::string& name, float maxSeconds) {
    for (float t = 0; t < maxSeconds; t += kDt) {
      if (Scene() == name) return true;
      engine().Tick(kDt);
    }
    return Scene() == name;
  }

  // Any object of the active scene by path, active or not.
  GameObject* Find(const std::string& path) {
    const auto slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (GameObject* r : engine().activeScene()->roots) {
      if (r->name() != root) continue;
      if (slash == std::string::npos) return r;
      if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
  }
  GameObject& Obj(const std::string& path) {
    GameObject* go = Find(path);
    if (!go) throw std::runtime_error("no object " + path + " in " + Scene());
    return *go;
  }
  bool Active(const std::string& path) { return Obj(path).activeInHierarchy(); }
  template <class T>
  T& Get(const std::string& path) {
    T* c = Obj(path).GetComponent<T>();
    if (!c) throw std::runtime_error(path + " has no such component");
    return *c;
  }
  std::string TextOf(const std::string& path) { return Get<Text>(path).text; }
  float BarOf(const std::string& path) { return Get<Slider>(path).value(); }

  // A finger on the widget's centre, through the input layer and the
  // hit-test; false when the widget is not on screen.
  bool Tap(const std::string& path) { return TapObject(engine(), path); }

  // An ad façade kept across scenes, as the start scene leaves it.
  AdsPluginScript& MakeAds() {
    GameObject* go = CreateGameObject("Ads");
    return *go->AddComponent<AdsPluginScript>();
  }

  LabelWatcher& WatchLabel(const std::string& scene, const std::string& path) {
    GameObject* go = CreateGameObject("Watcher");
    DontDestroyOnLoad(go);
    LabelWatcher* w = go->AddComponent<LabelWatcher>();
    w->scene = scene;
    w->path = path;
    return *w;
  }

  InputSystem& input() { return engine().GetSystem<InputSystem>(); }

  // Clips played by the scene's cue player, in order.
  std::vector<std::string> Cues() {
    std::vector<std::string> out;
    for (const PlayedSound& s : engine().GetSystem<AudioSystem>().played())
      if (s.source == "Audio") out.push_back(s.clip);
    return out;
  }
  int CountOf(const std::vector<std::string>& v, const std::string& what) {
    return static_cast<int>(std::count(v.begin(), v.end(), what));
  }
};

}  // namespace prowl::test
