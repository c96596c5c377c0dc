/*
 * Tests the small components that menu panels are built from: settings, opening and closing
 * animations, typed text, and switches driven by a stored flag or by counting enables. Some tests
 * use panels in loaded scenes, others build objects in code and set the component's fields before
 * the first frame. Most checks depend on time, so they run frames to just before and just after
 * the expected moment. Stored values pass through PrefsStore, and the enable count is shared by
 * all handlers.
 */
#include "levelplay/AudioScript.h"
#include "menus/OnEnableDisableButton.h"
#include "menus/OnEnableDisableDialogues.h"
#include "menus/OnEnableDisableEventHandler.h"
#include "menus/PanelFadeInOut.h"
#include "menus/RewindAnimation.h"
#include "menus/SettingScript.h"
#include "menus/TypeWriterTextEffects.h"
#include "platform/audio.h"
#include "platform/rendering.h"
#include "platform/tween.h"
#include "tests/menus/MenuFixture.h"

namespace prowl::test {
namespace {

TEST_F(MenuTest, SettingsStartFromTheStoreAndStoreChanges) {
  Load("MenuQN");
  ASSERT_TRUE(Tap("Canvas/SettingsButton"));
  Tick();
  EXPECT_EQ(BarOf("Canvas/SettingsPanel/Window/SoundSlider"), 0.0f) << "an empty store";
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

  SettingScript& settings = Get<SettingScript>("Canvas/SettingsPanel");
  // A change goes to two places at once: the store, for the next start, and the audio listener,
  // for the sound playing now.
  settings.ChangeSound(0.5f);
  EXPECT_FLOAT_EQ(PrefsStore::GetFloat(PrefsKeys::kSound), 0.5f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
  Get<Slider>("Canvas/SettingsPanel/Window/SoundSlider").SetValue(0.25f);  // the slider hands its value on
  EXPECT_FLOAT_EQ(PrefsStore::GetFloat(PrefsKeys::kSound), 0.25f);
  ASSERT_TRUE(Tap("Canvas/SettingsPanel/Window/HighButton"));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kQuality), 2);
}

// Both values are stored before the load and differ from the 0 that an empty store gives, so they
// can only have come from the store.
TEST_F(MenuTest, SettingsApplyStoredValuesOnTheirFirstStart) {
  PrefsStore::SetFloat(PrefsKeys::kSound, 0.7f);
  PrefsStore::SetInt(PrefsKeys::kQuality, 1);
  Load("MainMenu");
  Tick();
  ASSERT_TRUE(Tap("Canvas/SettingsButton"));
  Tick();
  EXPECT_FLOAT_EQ(BarOf("Canvas/SettingsPanel/Window/SoundSlider"), 0.7f);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

// Closing plays the entry animations backwards and hides the panel after
// their full length.
TEST_F(MenuTest, PanelClosesAfterTheBackwardsAnimation) {
  Load("MenuQN");
  ASSERT_TRUE(Tap("Canvas/SettingsButton"));
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("Canvas/SettingsPanel").alpha(), 1.0f);
  ASSERT_TRUE(Tap("Canvas/SettingsPanel/Window/CloseButton"));
  // The panel is checked in the middle of closing, at 0.2 seconds, when it must still be active
  // but partly faded and shrunk. At 0.35 seconds it must be gone.
  RunFor(0.2f);
  EXPECT_TRUE(Active("Canvas/SettingsPanel"));
  EXPECT_LT(Get<CanvasGroup>("Canvas/SettingsPanel").alpha(), 1.0f) << "fading out";
  EXPECT_LT(Obj("Canvas/SettingsPanel/Window").transform().localScale().x, 1.0f) << "shrinking";
  RunFor(0.15f);
  EXPECT_FALSE(Active("Canvas/SettingsPanel"));
  // Opened again, it plays in again.
  ASSERT_TRUE(Tap("Canvas/SettingsButton"));
  // Closing lowered both the alpha and the scale, so both must come back to exactly 1. A panel
  // that was only made active again would stay faint or small.
  RunFor(0.4f);
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("Canvas/SettingsPanel").alpha(), 1.0f);
  EXPECT_FLOAT_EQ(Obj("Canvas/SettingsPanel/Window").transform().localScale().x, 1.0f);
}

TEST_F(MenuTest, RewindAnimationHidesItsDialogueAfterTheChildsLength) {
  Load("MainMenu 1");
  ASSERT_TRUE(Tap("Canvas/MainMenuPanel/RateButton"));
  ASSERT_TRUE(Active("Canvas/RateUsDialogue"));
  RunFor(0.4f);
  ASSERT_TRUE(Tap("Canvas/RateUsDialogue/Box/OkButton"));
  // The dialogue has to outlast its closing animation: still there at 0.2 seconds, hidden by 0.35.
  RunFor(0.2f);
  EXPECT_TRUE(Active("Canvas/RateUsDialogue"));
  RunFor(0.15f);
  EXPECT_FALSE(Active("Canvas/RateUsDialogue"));
}

class TypeWriter : public MenuTest {
 protected:
  // Builds the sound object and the text line without a scene. The Text goes on before the
  // typewriter that writes to it, and text_ keeps it for the tests to read. The returned component
  // is owned by its game object.
  TypeWriterTextEffects* Make(const std::string& fullText) {
    GameObject* cues = CreateGameObject("Audio");
    // Keeps the source from starting by itself, so the cues counted later come from typing.
    cues->AddComponent<AudioSource>()->playOnAwake = false;
    AudioScript* audio = cues->AddComponent<AudioScript>();
    audio->TextTypeSound = AudioClip{"type"};
    GameObject* go = CreateGameObject("Line");
    text_ = go->AddComponent<Text>();
    TypeWriterTextEffects* t = go->AddComponent<TypeWriterTextEffects>();
    t->fullText = fullText;
    t->activeSound = true;
    return t;
  }
  Text* text_ = nullptr;
};

// n characters take n + 1 steps of real time, so a paused game still
// types; the cue plays at every step.
TEST_F(TypeWriter, ShowsEveryPrefixInRealTime) {
  Make("abc");
  Time::SetTimeScale(0);
  std::vector<std::string> seen;
  // 40 frames of 0.025 seconds make 1 second, well beyond the four steps of "abc" at 0.1 seconds
  // each. Only changes of the text are recorded, so the number of frames per step does not matter.
  for (int frame = 0; frame < 40; ++frame) {
    engine().Tick(0.025f);
    if (seen.empty() || seen.back() != text_->text) seen.push_back(text_->text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"", "a", "ab", "abc"}));
  // Three characters give four cues, because the empty text at the start is a step too.
  EXPECT_EQ(CountOf(Cues(), "type"), 4);
}

TEST_F(TypeWriter, StepsAreTheDelayApart) {
  Make("ab");
  std::vector<double> changedAt;
  // No step ever shows "-", so the empty first text is recorded as a change as well. "ab"
  // therefore gives three times.
  std::string last = "-";
  for (int frame = 0; frame < 50; ++frame) {
    engine().Tick(0.01f);
    if (text_->text != last) changedAt.push_back(Time::unscaledTime());
    last = text_->text;
  }
  ASSERT_EQ(changedAt.size(), 3u);
  // A change is seen only at the end of a frame, so a step can appear up to one frame of 0.01
  // seconds off. The tolerance is just above that.
  EXPECT_NEAR(changedAt[1] - changedAt[0], 0.1, 0.011);
  EXPECT_NEAR(changedAt[2] - changedAt[1], 0.1, 0.011);
}

TEST_F(TypeWriter, NeverSplitsACharacter) {
  // "é" takes more than one byte in UTF-8. Stepping by bytes would show a broken character and add
  // a step to the list.
  Make("é!");
  std::vector<std::string> seen;
  for (int frame = 0; frame < 40; ++frame) {
    engine().Tick(0.025f);
    if (seen.empty() || seen.back() != text_->text) seen.push_back(text_->text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"", "é", "é!"}));
}

// Only a stored 1 switches the button and the dialogue off; 2 and -1 leave them on. Going back to
// 0 restores nothing, so the button stays disabled until other code enables it.
TEST_F(MenuTest, StoredFlagSwitchesApplyAtOneAndNeverUndo) {
  GameObject* go = CreateGameObject("Rate");
  Button* button = go->AddComponent<Button>();
  go->AddComponent<OnEnableDisableButton>()->prefVariable = "rated";
  GameObject* dialog = CreateGameObject("Dialog");
  dialog->AddComponent<OnEnableDisableDialogues>()->prefVariable = "rated";
  for (int stored : {0, 2, -1}) {
    PrefsStore::SetInt("rated", stored);
    Tick();
    EXPECT_TRUE(button->interactable) << stored;
    EXPECT_TRUE(dialog->activeSelf()) << stored;
  }
  PrefsStore::SetInt("rated", 1);
  Tick();
  EXPECT_FALSE(button->interactable);
  EXPECT_FALSE(dialog->activeSelf());
  PrefsStore::SetInt("rated", 0);
  // The dialogue is shown again by hand, after the flag is cleared, because a flag of 1 would hide
  // it at the next frame.
  dialog->SetActive(true);
  Tick();
  EXPECT_FALSE(button->interactable) << "not undone";
}

// One enable counter for every handler; a dialogue every `counter`-th
// enable; a counter of 0 never shows it (and divides nothing).
TEST_F(MenuTest, DialogueCounterIsSharedAcrossInstances) {
  // The object is made inactive before the handler is added. Otherwise adding it would already
  // count as an enable, before the counter, the dialogue and the listener are set.
  auto make = [](const std::string& name, int counter, int* enables) {
    GameObject* go = CreateGameObject(name);
    go->SetActive(false);
    GameObject* dialog = CreateGameObject(name + "Dialog");
    dialog->SetActive(false);
    auto* h = go->AddComponent<OnEnableDisableEventHandler>();
    h->counter = counter;
    h->dialogue = dialog;
    h->onEnableEvent.AddListener([enables] { ++*enables; });
    return std::pair{go, dialog};
  };
  int enables = 0;
  auto [a, aDialog] = make("A", 2, &enables);
  auto [b, bDialog] = make("B", 2, &enables);
  auto [z, zDialog] = make("Zero", 0, &enables);
  a->SetActive(true);  // 1
  EXPECT_FALSE(aDialog->activeSelf());
  // This is B's first enable but the second overall, so its dialogue shows. With a count per
  // handler it would stay hidden.
  b->SetActive(true);  // 2
  EXPECT_TRUE(bDialog->activeSelf());
  z->SetActive(true);  // 3
  a->SetActive(false);
  a->SetActive(true);  // 4
  EXPECT_TRUE(aDialog->activeSelf());
  z->SetActive(false);
  z->SetActive(true);  // 5
  z->SetActive(false);
  z->SetActive(true);  // 6: a multiple of 2, but a counter of 0 never shows
  EXPECT_FALSE(zDialog->activeSelf());
  // The count is static, so exactly 6 also requires that it stood at 0 when the test began.
  EXPECT_EQ(OnEnableDisableEventHandler::showCount(), 6);
  EXPECT_EQ(enables, 6);
}

TEST_F(MenuTest, EventHandlerRaisesItsDisableEvent) {
  GameObject* go = CreateGameObject("Panel");
  auto* h = go->AddComponent<OnEnableDisableEventHandler>();
  int disabled = 0;
  h->onDisableEvent.AddListener([&] { ++disabled; });
  go->SetActive(false);
  EXPECT_EQ(disabled, 1);
}

// The second arrangement's level panel counts its enables: every third one
// shows the rate dialogue.
TEST_F(MenuTest, LevelPanelShowsTheRateDialogueEveryThirdVisit) {
  Load("MainMenu 1");
  Tick();
  GameObject& levels = Obj("Canvas/LevelPanel");
  for (int visit = 1; visit <= 3; ++visit) {
    levels.SetActive(true);
    EXPECT_EQ(Active("Canvas/RateUsDialogue"), visit == 3) << visit;
    // The panel has to be switched off between visits, since activating an object that is already
    // active is no new enable.
    levels.SetActive(false);
  }
}

}  // namespace
}  // namespace prowl::test
