// The snow level played end to end from the scripted input of
// content/input/SnowGamePlay-hunt.txt: the tiger sprints to each deer and
// strikes until none is left; the level completes and pays out. The prowl
// program plays the same file (see tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "levelplay/GameManager.h"
#include "levelplay/PlayerHealthSystem.h"
#include "levelplay/PrefsKeys.h"
#include "platform/creature_ai.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "platform/vcam.h"
#include "player/CheetahController.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

class SnowGamePlayHunt : public test::EngineTest {
 protected:
  // The prowl program's default seed and frame rate, for the same run.
  uint64_t Seed() const override { return 1; }
  static constexpr float kDt = 1.0f / 60.0f;

  GameObject* Obj(const std::string& path) {
    GameObject* root = nullptr;
    const auto slash = path.find('/');
    for (GameObject* r : engine().activeScene()->roots)
      if (r->name() == path.substr(0, slash)) root = r;
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
  }
};

TEST_F(SnowGamePlayHunt, ScriptedInputHuntsEveryCreatureAndCompletesTheLevel) {
  std::string error;
  std::optional<InputScript> script = InputScript::Load(PROWL_CONTENT_DIR "/input/SnowGamePlay-hunt.txt", error);
  ASSERT_TRUE(script) << error;
  InputScriptPlayer player(std::move(*script));

  // As the level selection leaves it: level 1 chosen, level 1 unlocked.
  PrefsStore::SetInt(PrefsKeys::kLevel, 1);
  PrefsStore::SetInt(PrefsKeys::kUnlockedLevel, 1);
  ASSERT_TRUE(SceneManager::LoadScene("SnowGamePlay"));
  ASSERT_TRUE(GameManager::instance);
  GameManager& gm = *GameManager::instance;

  CreatureAgent* deer1 = Obj("Levels/L1/Deer1")->GetComponent<CreatureAgent>();
  CreatureAgent* deer2 = Obj("Levels/L1/Deer2")->GetComponent<CreatureAgent>();
  ASSERT_TRUE(deer1 && deer2);
  GameObject* tiger = Obj("Tiger");

  bool deer1First = false;
  for (int frame = 0; frame < 60 * 30 && !gm.isLevelCompleted; ++frame) {
    player.ApplyNow();
    engine().Tick(kDt);
    if (deer1->isDead() && !deer2->isDead()) deer1First = true;
  }
  EXPECT_EQ(player.missedClicks(), 0);
  EXPECT_TRUE(player.finished());

  // Every creature died of the tiger's strikes, the first deer first.
  EXPECT_TRUE(deer1->isDead());
  EXPECT_TRUE(deer2->isDead());
  EXPECT_TRUE(deer1First);
  for (CreatureAgent* deer : {deer1, deer2}) {
    EXPECT_EQ(deer->lastAttackerType(), AttackerType::Player);
    EXPECT_EQ(deer->lastAttacker().Get(), tiger);
  }
  EXPECT_EQ(gm.dead, 2);
  EXPECT_EQ(gm.totalanimal, 2);
  ASSERT_TRUE(gm.isLevelCompleted);
  EXPECT_FALSE(gm.isLevelFailed);
  EXPECT_GT(tiger->GetComponent<PlayerHealthSystem>()->CurrentHealth, 0);

  // Paid and unlocked.
  EXPECT_EQ(gm.earning, 400);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kCoins), gm.Coins);
  EXPECT_EQ(gm.Coins, gm.earning + gm.bonus);
  EXPECT_GT(gm.bonus, 0);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kUnlockedLevel), 2);

  // Still true after a restart of the game: the keys reached the store.
  RestartEngine();
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kUnlockedLevel), 2);
  EXPECT_GT(PrefsStore::GetInt(PrefsKeys::kCoins), 400);
}

TEST_F(SnowGamePlayHunt, TheLevelsTigerIsWiredForPlay) {
  ASSERT_TRUE(SceneManager::LoadScene("SnowGamePlay"));
  GameObject* tiger = Obj("Tiger");
  auto* controller = tiger->GetComponent<CheetahController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->vcam);
  EXPECT_TRUE(controller->EnergyBar);
  EXPECT_TRUE(controller->FollowCameraTarget);
  EXPECT_TRUE(controller->Runningsound);
  EXPECT_FALSE(controller->curve.keys.empty());
  EXPECT_NE(tiger->GetComponent<CharacterMover>(), nullptr);
  // The eating position is the tiger's second child, as the level manager expects.
  EXPECT_EQ(tiger->transform().GetChild(1)->gameObject().name(), "EatPos");
  // Every creature of every level can be struck.
  const Transform& levels = Obj("Levels")->transform();
  for (int l = 0; l < levels.childCount(); ++l) {
    const Transform& level = *levels.GetChild(l);
    for (int i = 0; i < level.childCount(); ++i) {
      GameObject& creature = level.GetChild(i)->gameObject();
      SCOPED_TRACE(level.gameObject().name() + "/" + creature.name());
      EXPECT_NE(creature.GetComponent<Collider>(), nullptr);
      EXPECT_NE(creature.GetComponent<CreatureAgent>(), nullptr);
    }
  }
}

}  // namespace
}  // namespace prowl
