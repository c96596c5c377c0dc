#pragma once
// A tiger with both health components, its bar, overlay, labels and
// cameras, beside a level manager that is awake (so `instance` is set) but
// never started, so it runs no level of its own.
#include <string>

#include "engine/audio/AudioSystem.h"
#include "levelplay/AudioScript.h"
#include "levelplay/GameManager.h"
#include "levelplay/HealthBarScript.h"
#include "levelplay/PlayerHealthSystem.h"
#include "levelplay/PlayerTrigger.h"
#include "platform/animation.h"
#include "platform/app.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/vcam.h"
#include "player/CheetahController.h"
#include "tests/support/EngineFixture.h"

namespace prowl::test {

inline constexpr float kDt = 0.05f;

class VitalityTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gm = CreateGameObject("GameManager")->AddComponent<GameManager>();
    gm->SetEnabled(false);
    gm->isGameStarted = true;
    panel = Inactive("GamePlayPanel");
    gm->GamePlayPanel = panel;
    deathCam = Inactive("DeathVcam");
    deathCam->AddComponent<VirtualCamera>();
    gm->DeathVcam = deathCam;

    audio = CreateGameObject("Audio")->AddComponent<AudioScript>();
    audio->hitSound = AudioClip{"tigerhit"};

    GameObject* barObject = CreateGameObject("HealthBar");
    slider = barObject->AddComponent<Slider>();
    fill = CreateGameObject("Fill", &barObject->transform())->AddComponent<Image>();
    bar = barObject->AddComponent<HealthBarScript>();
    bar->slider = slider;
    bar->filler = fill;
    bar->colorGradient.keys = {{0, Color{1, 0, 0, 1}}, {1, Color{0, 1, 0, 1}}};

    GameObject* overlayObject = Inactive("HitOverlay");
    overlay = overlayObject->AddComponent<Image>();
    overlay->color = Color{1, 0, 0, 0};
    text = CreateGameObject("HealthText")->AddComponent<Text>();
    label = Inactive("HealthGain");
    playCam = CreateGameObject("PlayCam");
    playCam->AddComponent<VirtualCamera>();
    // Flat ground just under the tiger: its slope alignment holds it where a
    // test puts it instead of pulling it toward the world origin.
    GameObject* ground = CreateGameObject("Ground");
    ground->transform().SetPosition({-50, -0.1f, -50});
    ground->AddComponent<TerrainCollider>()->size = {100, 0, 100};

    // Built inactive and woken once set up, as the content loader does.
    tiger = CreateGameObject("Tiger");
    tiger->SetTag("Player");
    tiger->SetActive(false);
    anim = tiger->AddComponent<Animator>();
    anim->controller = "Tiger";
    controller = tiger->AddComponent<CheetahController>();
    controller->vcam = playCam->GetComponent<VirtualCamera>();
    health = tiger->AddComponent<PlayerHealthSystem>();
    health->hiteffectimag = overlay;
    health->healthtext = text;
    health->healthimprovetext = label;
    if (WithBar()) health->playerHealth = bar;
  }

  virtual bool WithBar() const { return true; }

  // Wakes the tiger and runs its first frame.
  void StartTiger() {
    tiger->SetActive(true);
    engine().Tick(kDt);
  }

  GameObject* Inactive(const std::string& name) {
    GameObject* go = CreateGameObject(name);
    go->SetActive(false);
    return go;
  }

  void Seconds(float s) { engine().RunFor(s, kDt); }

  // The hit or death variant the next Random::Range(1, 100) picks, with the
  // random source seeded so that the next draw is known.
  static std::string NextVariant(uint64_t seed, const std::string& even, const std::string& odd) {
    Random::Seed(seed);
    int r = Random::Range(1, 100);
    Random::Seed(seed);
    return r % 2 != 0 ? odd : even;
  }

  int PlayedCount(const std::string& clip) {
    int n = 0;
    for (const PlayedSound& s : engine().GetSystem<AudioSystem>().played())
      if (s.clip == clip) ++n;
    return n;
  }

  GameManager* gm = nullptr;
  GameObject* panel = nullptr;
  GameObject* deathCam = nullptr;
  AudioScript* audio = nullptr;
  Slider* slider = nullptr;
  Image* fill = nullptr;
  HealthBarScript* bar = nullptr;
  Image* overlay = nullptr;
  Text* text = nullptr;
  GameObject* label = nullptr;
  GameObject* playCam = nullptr;
  GameObject* tiger = nullptr;
  Animator* anim = nullptr;
  CheetahController* controller = nullptr;
  PlayerHealthSystem* health = nullptr;
};

}  // namespace prowl::test
