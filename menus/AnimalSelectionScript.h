#pragma once
// The animal selection of the second arrangement: one model whose material
// changes as the player browses, its price and two rating bars, purchases
// with "TotalEarning", and the chosen animal stored as "SelectedAnimal".
#include <string>
#include <vector>

#include "menus/RenderAnimal_Info.h"
#include "platform/engine.h"

namespace prowl {

class Renderer;
class Slider;
class Text;
class Registry;

class AnimalSelectionScript : public Component {
 public:
  // --- Content ---
  Ref<GameObject> mainMenupanel;
  Ref<GameObject> NextSelectionPanel;
  Ref<GameObject> loadingPanel;
  Ref<GameObject> insufficientCashPanel;
  Ref<GameObject> freeCashPanel;
  Ref<GameObject> purchaseSuccesfulpanel;
  Ref<GameObject> unlockPanel;
  Ref<GameObject> buyButton;
  Ref<GameObject> leftArrow;
  Ref<GameObject> rightArrow;
  Ref<GameObject> pricetag;
  Ref<GameObject> PlayerAnimal;  // its first child carries the renderer
  std::vector<std::string> AnimalMats;  // one material per animal
  std::vector<RenderAnimal_Info> animalspecs;
  Ref<Slider> loadingBar;
  Ref<Slider> power_bar;
  Ref<Slider> speed_bar;
  std::vector<int> prices;
  int AnimalIndex = 0;
  float timeToLoad = 0;
  Ref<Text> loadingPercentageText;
  Ref<Text> TotalEarning;
  Ref<Text> Cashtext;
  Ref<GameObject> nextButton;

  // "TotalEarning" paid by GiveReward.
  static constexpr int kRewardEarning = 100;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;

  void CheckLocks();
  void checkSpecs();
  void LeftButtonFun();
  void RightButtonFun();
  void BuyButton();
  void UnlockPanelYesButton();
  void NO();
  void OK();
  void Next();
  void Back();
  void DoLoadingAnimation(GameObject* obj);
  void OpenFreeCashPanel();
  void RewardedAdVideo();
  void GiveReward();
  void UnlockcharacteronRewardedAdComplete();
  void OpenURL(const std::string& url);

  static void Register(Registry& registry);

 private:
  // Animals on offer: one per material.
  int Count() const { return static_cast<int>(AnimalMats.size()); }
  bool Owned() const;
  void ShowMaterial();
  void ShowPrice();
  void WaitForLoading(GameObject* objectToActivate);

  Ref<Renderer> animalmesh;
};

}  // namespace prowl
