#pragma once
// The mode selection screen: picks the world (snow or green), whose number
// outlives the screen, and goes on to the level selection.
#include "platform/engine.h"
#include "platform/registry.h"

namespace prowl {

class Slider;
class Text;
class Registry;

class ModeSelectionScript : public Component {
 public:
  // World of the current run: 0 snow, 1 green. Not stored; 0 at start.
  static int modeno;

  // --- Content ---
  Ref<GameObject> snowmodepanel;
  Ref<GameObject> loadingPanel;
  Ref<Slider> loadingbar;
  Ref<Text> loadingtext;
  Ref<Text> Earning;
  float timetoload = 0;

  void Update() override;
  void FixedUpdate() override;

  void SelectTheMode(int m_modeno);
  void LoadScene();
  void snowmode();
  void BackButtonFun();
  void DoLoadingAnimation(GameObject* obj);
  void waitforloading(GameObject* objToActivate);

  static void Register(Registry& registry);
  // Puts the static back to its start value for each new engine.
  static void RegisterStatics(Registry& registry);
};

}  // namespace prowl
