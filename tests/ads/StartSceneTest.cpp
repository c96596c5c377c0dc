// The game's own start scene carries the façade, the manager, the mediation
// settings and the consent dialog, wired as the launch needs them.
#include "platform/ui.h"
#include "tests/ads/AdsFixture.h"

namespace prowl::test {
namespace {

using GameStartScene = EngineTest;  // the game's content folder

// Loads build index 0 as a launch does, checks what that scene wired up, then clicks refuse in the
// consent dialog and follows the game to build index 1. The ASSERT checks guard pointers and sizes
// that later lines use directly.
TEST_F(GameStartScene, FreshInstallShowsTheDialogAndItsAnswerMovesOn) {
  ASSERT_TRUE(SceneManager::LoadScene(0));
  ASSERT_EQ(SceneManager::activeSceneName(), "Start");
  engine().Tick(0.25f);
  AdsPluginScript* facade = AdsPluginScript::Instance;
  ASSERT_NE(facade, nullptr);
  ASSERT_NE(facade->network.Get(), nullptr) << "the manager sits on the façade's object";
  EXPECT_EQ(MedaitionSetting::networkBannerAdId.size(), 3u);
  EXPECT_EQ(MedaitionSetting::networkIntertetitalAdId.size(), 3u);
  EXPECT_EQ(MedaitionSetting::networkAppOpenAdId.size(), 3u);
  // This size check is fatal because the next line reads elements 0 and 2, which a shorter list
  // would not have.
  ASSERT_EQ(MedaitionSetting::networkRewardedAdId.size(), 3u);
  EXPECT_EQ(MedaitionSetting::networkRewardedAdId[0], MedaitionSetting::networkRewardedAdId[2]);
  EXPECT_EQ(facade->network->testDevices.size(), 4u);
  // With position 0, rfind can match only at the very start, so a result of 0 means the address
  // begins with the https scheme.
  EXPECT_EQ(facade->privacyPolicyURL.rfind("https://", 0), 0u);
  ASSERT_TRUE(facade->consentDialog && facade->privacyDialog && facade->rewardedNoAvailablePopup);
  EXPECT_TRUE(facade->consentDialog->activeSelf());
  for (const Ref<GameObject>& kept : {facade->privacyDialog, facade->rewardedNoAvailablePopup})
    EXPECT_EQ(kept->sceneName(), "DontDestroyOnLoad") << kept->name() << " is used by later screens";

  GameObject* refuse = Find("AdsPlugin/AdsCanvas/ConsentDialog/RefuseButton");
  ASSERT_NE(refuse, nullptr);
  ASSERT_TRUE(refuse->GetComponent<Button>()->Click());
  engine().Tick(0.25f);
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
  // Refusing stores 0, and the ads system is still initialised afterwards: the answer does not
  // hold back the SDK's start.
  EXPECT_EQ(PrefsStore::GetInt("consent"), 0);
  EXPECT_TRUE(engine().GetSystem<ads::AdsSdkSystem>().initialized);
}

}  // namespace
}  // namespace prowl::test
