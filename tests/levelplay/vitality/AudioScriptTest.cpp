/*
 * Checks which audio source the cue player uses, which clip each cue operation plays and when a
 * cue stays silent. The tests add AudioScript to a new object, then look at its source or call
 * cues and read the audio system's list of played sounds. The component picks its source as it is
 * added, so no frame has to run first.
 */
#include <string>
#include <vector>

#include "platform/registry.h"
#include "tests/levelplay/vitality/VitalityFixture.h"

namespace prowl {
namespace {

using test::kDt;

class AudioScriptTest : public test::EngineTest {
 protected:
  // A reference to the system's own list, which grows with each sound, so a test that wants the
  // increase must copy the size beforehand.
  const std::vector<PlayedSound>& Played() { return engine().GetSystem<AudioSystem>().played(); }
};

TEST_F(AudioScriptTest, AddsASourceWhenThereIsNone) {
  GameObject* go = CreateGameObject("Sounds");
  auto* cues = go->AddComponent<AudioScript>();
  EXPECT_EQ(AudioScript::instance.Get(), cues);
  ASSERT_NE(cues->audiosource.Get(), nullptr);
  EXPECT_EQ(go->GetComponents<AudioSource>().size(), 1u);
  EXPECT_EQ(&cues->audiosource->gameObject(), go);
}

TEST_F(AudioScriptTest, UsesTheSourceAlreadyThere) {
  GameObject* go = CreateGameObject("Sounds");
  auto* source = go->AddComponent<AudioSource>();
  auto* cues = go->AddComponent<AudioScript>();
  EXPECT_EQ(cues->audiosource.Get(), source);
  EXPECT_EQ(go->GetComponents<AudioSource>().size(), 1u);
}

TEST_F(AudioScriptTest, EveryCuePlaysItsOwnClip) {
  auto* cues = CreateGameObject("Sounds")->AddComponent<AudioScript>();
  // Pairs an operation's name with a pointer to the clip field it must play, so one loop can set
  // and another check them all.
  struct Cue {
    const char* op;
    AudioClip AudioScript::*clip;
  };
  const std::vector<Cue> table = {
      {"PlayClickSound", &AudioScript::buttonclick},
      {"PlayRoarSound", &AudioScript::RoarSound},
      {"PlayLevelCompletedSound", &AudioScript::levelCompletedSound},
      {"PlayLevelFailedSound", &AudioScript::levelFailedSound},
      {"PlayCoinCaluclationSound", &AudioScript::coincalculationSound},
      {"playHitSound", &AudioScript::hitSound},
      {"PlayTypeSound", &AudioScript::TextTypeSound},
      {"PlaystarCoinSound", &AudioScript::starCoinSound},
      {"PlayAttackSound", &AudioScript::AttackSound},
      {"PlayComboAttackSound", &AudioScript::ComboattackSound},
      {"PlayJumpUpSound", &AudioScript::jumpupsound},
      {"PlayJumpLandSound", &AudioScript::jumplandsound},
  };
  // All the fields are filled before the first call. A cue that reads the wrong field then plays a
  // clip with another operation's name, and the comparison below fails.
  for (const Cue& cue : table) cues->*cue.clip = AudioClip{std::string("clip-") + cue.op};
  for (const Cue& cue : table) {
    SCOPED_TRACE(cue.op);
    size_t before = Played().size();
    ASSERT_TRUE(CallOperation(*cues, cue.op));
    ASSERT_EQ(Played().size(), before + 1);
    EXPECT_EQ(Played().back().clip, std::string("clip-") + cue.op);
    EXPECT_TRUE(Played().back().oneShot);
  }
}

TEST_F(AudioScriptTest, TwoCuesInOneFrameBothSound) {
  auto* cues = CreateGameObject("Sounds")->AddComponent<AudioScript>();
  cues->coincalculationSound = AudioClip{"coins"};
  engine().Tick(kDt);
  cues->PlayCoinCaluclationSound();
  cues->PlayCoinCaluclationSound();
  ASSERT_EQ(Played().size(), 2u);
  EXPECT_EQ(Played()[0].frame, Played()[1].frame);
  EXPECT_EQ(Played()[1].clip, "coins");
  EXPECT_EQ(engine().GetSystem<AudioSystem>().voiceCount(), 2u) << "the second does not cut the first";
}

TEST_F(AudioScriptTest, EmptyClipPlaysAndReportsNothing) {
  auto* cues = CreateGameObject("Sounds")->AddComponent<AudioScript>();
  // Clears set-up messages so that only the cue's own output counts; RoarSound has no clip here.
  ClearLog();
  cues->PlayRoarSound();
  engine().Tick(kDt);
  EXPECT_TRUE(Played().empty());
  EXPECT_TRUE(LogTexts().empty());
}

TEST_F(AudioScriptTest, DisabledSourceKeepsCuesSilent) {
  auto* cues = CreateGameObject("Sounds")->AddComponent<AudioScript>();
  cues->buttonclick = AudioClip{"click"};
  cues->DisableAudioSource();
  cues->PlayClickSound();
  EXPECT_TRUE(Played().empty());
  cues->EnableAudioSource();
  cues->PlayClickSound();
  // One sound, not two: the click asked for while the source was off is dropped, not kept for
  // later.
  EXPECT_EQ(Played().size(), 1u);
}

}  // namespace
}  // namespace prowl
