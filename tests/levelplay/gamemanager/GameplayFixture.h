#pragma once
// The game's own gameplay scene (content/) loaded through the
// content loader, with helpers to play a level: confirm the objective,
// kill creatures through their damage operation, read cues and widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsPluginScript.h"
#include "engine/audio/AudioSystem.h"
#include "levelplay/CoinsManager.h"
#include "levelplay/GameManager.h"
#include "levelplay/PlayerHealthSystem.h"
#include "levelplay/PrefsKeys.h"
#include "menus/ModeSelectionScript.h"
#include "platform/audio.h"
#include "platform/creature_ai.h"
#include "platform/minimap.h"
#include "platform/prefs.h"
#include "platform/rendering.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "tests/support/EngineFixture.h"

namespace prowl::test {

class GameplayTest : public EngineTest {
 public:
  static constexpr float kDt = 0.02f;
  static constexpr const char* kScene = "SnowGamePlay";

  // Stores the level to play (and that the cutscene was seen) and loads the
  // gameplay scene; no frame has run yet, so Start is still to come.
  void LoadLevel(int level, bool cutsceneSeen = true) {
    PrefsStore::SetInt(PrefsKeys::LevelKey(ModeSelectionScript::modeno), level);
    PrefsStore::SetInt(PrefsKeys::UnlockedLevelKey(ModeSelectionScript::modeno), level);
    if (cutsceneSeen) PrefsStore::SetInt(PrefsKeys::kFirstTime, 1);
    ASSERT_TRUE(SceneManager::LoadScene(kScene));
    ASSERT_TRUE(GameManager::instance) << "the fixture scene has no GameManager";
  }

  // Lets the tiger and creatures appear and taps OK on the objective.
  void ConfirmObjective() {
    RunFor(1.4f);
    ASSERT_TRUE(Obj("Tiger")->activeSelf());
    ASSERT_TRUE(Widget<Button>("Canvas/ObjectivePanel/OkButton").Click());
    engine().Tick(kDt);
  }
  void PlayLevel(int level) {
    LoadLevel(level);
    ConfirmObjective();
  }

  GameManager& gm() { return *GameManager::instance; }

  void RunFor(float seconds) { engine().RunFor(seconds, kDt); }
  // Frames until done() holds; false when it did not within maxSeconds.
  template <class Pred>
  bool RunUntil(Pred done, float maxSeconds) {
    for (float t = 0; t < maxSeconds; t += kDt) {
      if (done()) return true;
      engine().Tick(kDt);
    }
    return done();
  }

  // Any object of the active scene by path, active or not.
  GameObject* Obj(const std::string& path) {
    const auto slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (GameObject* r : engine().activeScene()->roots) {
      if (r->name() != root) continue;
      if (slash == std::string::npos) return r;
      if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    ADD_FAILURE() << "no object " << path;
    return nullptr;
  }
  bool Active(const std::string& path) { return Obj(path)->activeInHierarchy(); }

  template <class T>
  T& Widget(const std::string& path) {
    T* c = Obj(path)->GetComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  std::string TextOf(const std::string& path) { return Widget<Text>(path).text; }
  float MinimapAlpha() { return Widget<CanvasGroup>("Canvas/Minimap").alpha(); }

  CreatureAgent& Agent(const std::string& path) { return Widget<CreatureAgent>(path); }
  void Kill(const std::string& creaturePath) {
    Agent(creaturePath).ApplyDamage(1000, AttackerType::Player, Obj("Tiger"), Vector3{}, false);
  }

  PlayerHealthSystem& Health() { return Widget<PlayerHealthSystem>("Tiger"); }

  // Clips played on the cue player since the engine started, in order.
  std::vector<std::string> Cues() {
    std::vector<std::string> out;
    for (const PlayedSound& s : engine().GetSystem<AudioSystem>().played())
      if (s.source == "Audio") out.push_back(s.clip);
    return out;
  }

  // An ad façade kept across scenes, as the start scene leaves it.
  AdsPluginScript& MakeAds() {
    GameObject* go = CreateGameObject("Ads");
    DontDestroyOnLoad(go);
    return *go->AddComponent<AdsPluginScript>();
  }
};

}  // namespace prowl::test
