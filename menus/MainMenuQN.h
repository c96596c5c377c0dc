#pragma once
// The main menu of the main flow: Play, the exit confirmation (also on the
// back key) and the link buttons.
#include <string>

#include "platform/engine.h"
#include "platform/timing.h"

namespace prowl {

class Slider;
class Text;
class Registry;

class MainMenuQN : public Component {
 public:
  // Set at creation; nothing reads it.
  static Ref<MainMenuQN> instance;

  // --- Content ---
  Ref<GameObject> loading;
  Ref<GameObject> exitDialogue;
  Ref<Slider> loadingbar;
  Ref<Text> loadingPercentageText;
  float timeToLoad = 0;
  std::string rateUsLink;
  std::string moreGamesLink;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Exitbtn();
  void YesButton();
  void NoButton();
  void RateUs();
  void MoreGames();
  void OpenPrivacyPolicy();
  void PlayButton();
  void DoLoadingAnimation(GameObject* unused);

  static void Register(Registry& registry);

 private:
  void WaitForLoading();
};

}  // namespace prowl
