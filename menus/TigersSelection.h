#pragma once
// The tiger selection: browse the tigers, see their ratings, buy locked ones
// with coins, earn coins with a rewarded ad, and go on with an owned tiger.
// The tiger on show reaches the level through the static tigerIndex.
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/tween.h"

namespace prowl {

class Camera;
class Slider;
class Text;
class TigerInfo;
class AdsPluginScript;
class Registry;

class TigersSelection : public Component {
 public:
  // Set at creation; nothing reads it.
  static Ref<TigersSelection> instance;
  // The tiger on show (0-based); survives scene loads.
  static int tigerIndex;

  // Coins paid for each earned reward.
  static constexpr int kRewardCoins = 300;

  // --- Content ---
  Ref<GameObject> tigerCameraPoint;
  Ref<GameObject> loadingPanel;
  Ref<GameObject> insufficientCashPanel;
  Ref<GameObject> unlockPanel;
  Ref<GameObject> buyButton;
  Ref<GameObject> leftArrow;
  Ref<GameObject> rightArrow;
  std::vector<Ref<GameObject>> tigers;  // each with a TigerInfo
  Ref<Slider> loadingBar;
  Ref<Slider> attackBar;
  Ref<Slider> speedBar;
  Ref<Slider> healthBar;
  Ref<Slider> powerBar;
  float timeToLoad = 0;
  Ref<Text> loadingPercentageText;
  Ref<Text> Earning;
  Ref<Text> Cash;
  Vector3 cameraOffset;
  std::vector<Ref<GameObject>> btns;  // child 0 owned look, child 1 locked look

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void CheckLocks();
  void SpecsChecker();
  void Deactivateall();
  void LeftButtonFun();
  void RightButtonFun();
  void toggle(int j);
  void BuyButton();
  void Yes();
  void NO();
  void OK();
  void ShowVideo();
  void AddReward();
  void Next();
  void DoLoadingAnimation(GameObject* unused);
  void Back();

  static void Register(Registry& registry);

 private:
  // The TigerInfo of tiger i, nullptr when there is none.
  TigerInfo* Info(int i) const;
  bool Owned(int i) const;
  void ShowModel(int i, bool shown);
  void WaitForLoading();

  Ref<Camera> mainCamera;
  std::vector<Tween> ratingTweens_;
  Ref<AdsPluginScript> rewardSource_;
  uint64_t rewardListener_ = 0;
};

}  // namespace prowl
