#pragma once
// The level selection of the second arrangement: one world, one array of
// level buttons in a scroll view, and "GamePlay" as the level scene.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace prowl {

class Button;
class ScrollRect;
class Slider;
class Text;
class Registry;

class LevelSelectionScript : public Component {
 public:
  // --- Content ---
  Ref<ScrollRect> scroll;
  // Child 0 of each button is its level label, child 1 the lock.
  std::vector<Ref<Button>> levelButton;
  Ref<GameObject> previousPanel;
  Ref<GameObject> lockLevelPanel;
  Ref<GameObject> loadingpanel;
  Ref<Slider> loadingbar;
  Ref<Text> loadingPercentageText;
  float timeToLoad = 0;

  void OnEnable() override;
  void FixedUpdate() override;

  void unlockLevels(int num);
  void HidelevelNo();
  void LoadLevel(int levelName);
  void NextButtonFunction();
  void OkButtonClick();
  void BackButton();
  void DoLoadingAnimation(GameObject* obj);
  void OpenURL(const std::string& url);

  int unlockedLevelCount() const { return unlockLevelNum; }

  static void Register(Registry& registry);

 private:
  void WaitForLoading(GameObject* objectToActivate);
  int unlockLevelNum = 0;
  int levelNum = 1;
};

}  // namespace prowl
