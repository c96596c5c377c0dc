#pragma once
// The level selection of the main flow: one button per level of each world,
// the unlocked ones marked, the chosen level stored under the world's key
// and its level scene loaded.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/timing.h"

namespace prowl {

class Button;
class Slider;
class Text;
class Registry;

class SelectLevel : public Component {
 public:
  // --- Content ---
  // Child 1 of each button is the current-level marker, child 2 the lock.
  std::vector<Ref<Button>> levelButton;       // snow world, level order
  std::vector<Ref<Button>> levelButtonMode2;  // green world, level order
  Ref<Slider> loadingbar;
  Ref<Text> loadingPercentageText;
  Ref<Text> Earning;
  int levelNum = 1;
  Ref<GameObject> bgMusic;
  Ref<GameObject> loadingText;
  Ref<GameObject> lockLevelPanel;
  Ref<GameObject> loading;
  float timeToLoad = 0;

  void Start() override;
  void Update() override;
  void OnEnable() override;

  void unlockLevels(int num);
  void LoadLevel(const std::string& levelName);
  void Selectlevel();
  void NextButtonFunction();
  void OkButtonClick();
  void BackButton();
  void DoLoadingAnimation(GameObject* obj);
  void DoLoadingAnimationForNext(GameObject* obj);
  void Unlocklevelbutton();

  int unlockedLevelCount() const { return unlockLevelNum; }

  static void Register(Registry& registry);

 private:
  Sequence WaitForLoadingNext(Ref<GameObject> objectToActivate);
  int unlockLevelNum = 0;
};

}  // namespace prowl
