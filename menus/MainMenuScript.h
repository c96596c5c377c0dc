#pragma once
// The main menu of the second arrangement: Play runs the stepped load to
// "MainMenu 1"; the exit confirmation, settings and the animal currency.
#include <string>

#include "platform/engine.h"
#include "platform/scenes.h"

namespace prowl {

class Image;
class Text;
class Registry;

class MainMenuScript : public Component {
 public:
  // Set at creation; nothing reads it.
  static Ref<MainMenuScript> instance;

  // --- Content ---
  Ref<GameObject> exitpanel;
  Ref<GameObject> settingspanel;
  Ref<Text> totalEarningTxt;
  Ref<Image> loadingFiller;
  Ref<Text> percentText;
  Ref<GameObject> loadingCanvas;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Exitbtn();
  void YesButton();
  void NoButton();
  void OpenPrivacyPolicy();
  void PlayButton();
  void SettingsButton();
  void Loading(const std::string& LevelName);

  static void Register(Registry& registry);

 private:
  AsyncOperation asyncLevelLoad;
};

}  // namespace prowl
