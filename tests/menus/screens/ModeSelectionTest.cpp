/*
 * Checks the mode screen and the loading helpers that turn progress into a bar value and a label.
 * The ModeSelection tests work on the loaded scene, while the MenuTest ones build a bare slider
 * and text and call the helpers directly. The bar is the source of the mirrored label: progress or
 * an animation sets the bar, and the mirror then copies its value into the text.
 */
#include "menus/LoadingSequences.h"
#include "tests/menus/MenuFixture.h"

namespace prowl::test {
namespace {

class ModeSelection : public MenuTest {
 protected:
  // The base fixture has to be set up before a scene can be loaded.
  void SetUp() override {
    MenuTest::SetUp();
    Load("ModeSelection");
    Tick();
  }
  ModeSelectionScript& screen() { return Get<ModeSelectionScript>("ModeSelection"); }
};

TEST_F(ModeSelection, OnlyOneSelectsTheGreenWorld) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 0}, {-1, 0}};
  for (auto [argument, mode] : cases) {
    SCOPED_TRACE(argument);
    // Starts from the opposite mode, so a call that leaves the mode alone fails. For argument 2
    // the mode starts at 1 and must become 0.
    ModeSelectionScript::modeno = 1 - mode;
    screen().SelectTheMode(argument);
    EXPECT_EQ(ModeSelectionScript::modeno, mode);
    EXPECT_TRUE(Active("Canvas/LoadingPanel"));
  }
  // One cue for each of the four calls, including those made while the loading panel is already
  // open.
  EXPECT_EQ(CountOf(Cues(), "click"), 4);
  EXPECT_TRUE(RunUntilScene("LevelSelectionQN", 3));
}

TEST_F(ModeSelection, CoinLabelFollowsTheStoreEveryFrame) {
  EXPECT_EQ(TextOf("Canvas/Coins"), "0$");
  PrefsStore::SetInt(PrefsKeys::kCoins, 1500);
  Tick();
  EXPECT_EQ(TextOf("Canvas/Coins"), "1500$");
  PrefsStore::SetInt(PrefsKeys::kCoins, -50);
  Tick();
  EXPECT_EQ(TextOf("Canvas/Coins"), "-50$");
}

// Only exactly 1 opens the panel; 2 and -1 are not taken as set. The refused values come first,
// because the panel would stay open after the 1.
TEST_F(ModeSelection, SnowModePanelOpensOnlyForAStoredOne) {
  for (int stored : {0, 2, -1}) {
    PrefsStore::SetInt(PrefsKeys::kSnowMode, stored);
    screen().snowmode();
    EXPECT_FALSE(Active("Canvas/SnowModePanel")) << stored;
  }
  PrefsStore::SetInt(PrefsKeys::kSnowMode, 1);
  screen().snowmode();
  EXPECT_TRUE(Active("Canvas/SnowModePanel"));
}

// The progress load writes " 56%"; the next physics step's mirror rewrites
// the same label as " 56 %".
TEST_F(ModeSelection, ProgressLabelUntilTheMirrorRewritesIt) {
  Slider& bar = Get<Slider>("Canvas/LoadingPanel/LoadingBar");
  Text& label = Get<Text>("Canvas/LoadingPanel/LoadingText");
  Loading::ShowProgress(0.5f, &bar, &label);
  EXPECT_EQ(bar.value(), 56);
  EXPECT_EQ(label.text, " 56%");
  engine().Tick(Time::kFixedDeltaTime);
  EXPECT_EQ(label.text, " 56 %");
}

TEST_F(ModeSelection, DoLoadingAnimationSwitchesPanelsAfterTheBarFills) {
  GameObject& target = Obj("Canvas/SnowModePanel");
  // Leaves the bar part full, so the check after one frame can tell a restart from 0 from a bar
  // that carries on at 40.
  Get<Slider>("Canvas/LoadingPanel/LoadingBar").SetValue(40);
  screen().DoLoadingAnimation(&target);
  EXPECT_TRUE(Active("Canvas/LoadingPanel"));
  Tick();
  EXPECT_LT(BarOf("Canvas/LoadingPanel/LoadingBar"), 40) << "this bar starts again from 0";
  RunFor(2.1f);
  EXPECT_TRUE(target.activeSelf());
  EXPECT_FALSE(Obj("ModeSelection").activeSelf()) << "the screen hides itself";
  EXPECT_FALSE(Obj("Canvas/LoadingPanel").activeSelf());
  EXPECT_EQ(BarOf("Canvas/LoadingPanel/LoadingBar"), 100);
}

// The progress load's factor is 112: 0.9 already fills a bar of 100.
TEST_F(MenuTest, ProgressRoundBarAndLabelFromTheLoadProgress) {
  // The product is cut, not rounded: 0.89 * 112 = 99.68 gives 99. At 0.9 it is 100.8, and the
  // bar's maximum holds both the value and the label at 100.
  const std::tuple<float, float, const char*> cases[] = {
      {0.0f, 0, " 0%"}, {0.5f, 56, " 56%"}, {0.89f, 99, " 99%"}, {0.9f, 100, " 100%"}, {1.0f, 100, " 100%"}};
  for (auto [progress, value, text] : cases) {
    SCOPED_TRACE(progress);
    GameObject* go = CreateGameObject("Bar");
    Slider* bar = go->AddComponent<Slider>();
    bar->SetMaxValue(100);
    bar->SetWholeNumbers(true);
    Text* label = go->AddComponent<Text>();
    Loading::ShowProgress(progress, bar, label);
    EXPECT_EQ(bar->value(), value);
    EXPECT_EQ(label->text, text);
    // The limit of 100 comes from the bar, so without one a progress of 1.0 is written as " 112%".
    Loading::ShowProgress(progress, nullptr, label);  // no bar: the raw figure
    EXPECT_EQ(label->text, " " + std::to_string(static_cast<int>(progress * 112)) + "%");
  }
}

TEST_F(MenuTest, PercentageMirrorBothForms) {
  GameObject* go = CreateGameObject("Bar");
  Slider* bar = go->AddComponent<Slider>();
  // Whole numbers stay off for this slider; otherwise 56.5 and 56.7 would be rounded before the
  // mirror reads them.
  bar->SetMaxValue(100);
  Text* label = go->AddComponent<Text>();
  // WholePart drops the fraction, so 56.7 becomes 56. Shortest keeps it but adds no zeros, so 56.5
  // stays as it is and 56 has no decimal point.
  const std::tuple<float, Loading::MirrorForm, const char*> cases[] = {
      {56, Loading::MirrorForm::WholePart, " 56 %"},
      {56, Loading::MirrorForm::Shortest, " 56 %"},
      {56.7f, Loading::MirrorForm::WholePart, " 56 %"},
      {56.5f, Loading::MirrorForm::Shortest, " 56.5 %"},
      {0, Loading::MirrorForm::Shortest, " 0 %"},
  };
  for (auto [value, form, text] : cases) {
    bar->SetValue(value);
    Loading::Mirror(bar, label, form);
    EXPECT_EQ(label->text, text) << value;
  }
  Loading::Mirror(nullptr, label, Loading::MirrorForm::Shortest);  // unset bar: left alone
  EXPECT_EQ(label->text, " 0 %");
}

}  // namespace
}  // namespace prowl::test
