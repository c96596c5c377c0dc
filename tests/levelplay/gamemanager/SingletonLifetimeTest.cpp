// The scene singletons are weak handles: they read as empty once their
// scene is gone, and a scene that replaces another keeps its own.
#include "levelplay/AudioScript.h"
#include "levelplay/CoinsManager.h"
#include "tests/levelplay/gamemanager/GameplayFixture.h"

namespace prowl::test {
namespace {

class SingletonLifetime : public GameplayTest {};

TEST_F(SingletonLifetime, SingletonsGoWithTheirSceneAndAReloadKeepsTheNewOnes) {
  LoadLevel(1);
  engine().Tick(kDt);
  GameManager* first = GameManager::instance;
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(AudioScript::instance);
  ASSERT_TRUE(CoinsManager::instance);

  // Restart: the new scene wakes while the old one is put away.
  AsyncOperation reload = SceneManager::LoadSceneAsync(kScene);
  ASSERT_TRUE(RunUntil([&] { return reload.isDone(); }, 5.0f));
  engine().Tick(kDt);
  ASSERT_TRUE(GameManager::instance);
  EXPECT_NE(GameManager::instance.Get(), first);
  EXPECT_EQ(GameManager::instance->gameObject().sceneName(), kScene);
  EXPECT_TRUE(AudioScript::instance);
  EXPECT_TRUE(CoinsManager::instance);

  ASSERT_TRUE(SceneManager::LoadScene("MenuQN"));
  engine().Tick(kDt);
  EXPECT_FALSE(GameManager::instance);
  // The menu plays its clicks on a cue player of its own.
  ASSERT_TRUE(AudioScript::instance);
  EXPECT_EQ(AudioScript::instance->gameObject().sceneName(), "MenuQN");
  EXPECT_FALSE(CoinsManager::instance);
}

}  // namespace
}  // namespace prowl::test
