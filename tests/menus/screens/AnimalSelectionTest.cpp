/*
 * Drives the animal selection panel of "MainMenu 1" and the specs panel of "GamePlay", which share
 * the stored selected animal. The first group browses, buys, earns and confirms a choice; the
 * second checks how that choice joins the list of wild animals. Both write the store before
 * opening a scene, because the screens read it as they start. Numbering differs by place:
 * AnimalIndex and AnimalStatus count from 0, the stored selection and the specs buttons from 1.
 */
#include "menus/AnimalSelectionScript.h"
#include "menus/RenderAnimalSpecs.h"
#include "platform/rendering.h"
#include "tests/menus/MenuFixture.h"

namespace prowl::test {
namespace {

class AnimalSelection : public MenuTest {
 protected:
  static constexpr const char* kPanel = "Canvas/AnimalSelection";
  // The panel is reached by a real tap on the main menu panel, so anything the screen should find
  // on opening has to be stored before this call.
  void Open() {
    Load("MainMenu 1");
    Tick();
    ASSERT_TRUE(Tap("Canvas/MainMenuPanel/ChooseButton"));
  }
  AnimalSelectionScript& screen() { return Get<AnimalSelectionScript>(kPanel); }
  std::string At(const char* child) { return std::string(kPanel) + "/" + child; }
  int Earning() { return PrefsStore::GetInt(PrefsKeys::kTotalEarning); }
  std::string Material() { return Get<Renderer>("PlayerAnimal/Mesh").material; }
};

TEST_F(AnimalSelection, EveryVisitStartsOnTheOwnedFirstAnimal) {
  // A choice left from an earlier visit: opening the screen puts it back to 1, the animal at index
  // 0.
  PrefsStore::SetInt(PrefsKeys::kSelectedAnimal, 3);
  Open();
  EXPECT_TRUE(Active(kPanel));
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kSelectedAnimal), 1);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::AnimalStatus(0)), 1);
  EXPECT_EQ(screen().AnimalIndex, 0);
  EXPECT_TRUE(Active("PlayerAnimal"));
  EXPECT_EQ(Material(), screen().AnimalMats[0]);
  EXPECT_FALSE(Active(At("BuyButton")));
  EXPECT_FALSE(Active(At("PriceTag")));
  EXPECT_TRUE(Active(At("NextButton")));
  EXPECT_FALSE(Active(At("LeftArrow")));
  // The bars fill over time, so they are read only after a second has passed.
  RunFor(1.1f);
  EXPECT_FLOAT_EQ(BarOf(At("PowerBar")), screen().animalspecs[0].power);
  EXPECT_FLOAT_EQ(BarOf(At("SpeedBar")), screen().animalspecs[0].speed);
}

TEST_F(AnimalSelection, BrowsingSwapsTheMaterialAndShowsTheLock) {
  Open();
  ASSERT_TRUE(Tap(At("RightArrow")));
  EXPECT_EQ(screen().AnimalIndex, 1);
  EXPECT_EQ(Material(), screen().AnimalMats[1]);
  EXPECT_EQ(TextOf(At("PriceTag/Cash")), std::to_string(screen().prices[1]));
  EXPECT_TRUE(Active(At("BuyButton")));
  EXPECT_FALSE(Active(At("NextButton")));
  ASSERT_TRUE(Tap(At("RightArrow")));
  EXPECT_FALSE(Active(At("RightArrow"))) << "the last animal";
  // The hidden arrow cannot be tapped, so its handler is called directly: the index stays at 2,
  // but the click still sounds and makes the fifth cue below.
  screen().RightButtonFun();
  EXPECT_EQ(screen().AnimalIndex, 2);
  ASSERT_TRUE(Tap(At("LeftArrow")));
  ASSERT_TRUE(Tap(At("LeftArrow")));
  EXPECT_EQ(screen().AnimalIndex, 0);
  EXPECT_FALSE(Active(At("LeftArrow")));
  EXPECT_EQ(CountOf(Cues(), "click"), 5) << "every arrow press, the one past the end too";
}

// The money held is the price plus overPrice, so 0 is exactly enough and -1 is one short. With
// owned set, the animal is already unlocked before the screen opens.
struct AnimalBuy {
  const char* name;
  int overPrice;
  bool owned;
  bool bought;
};

class AnimalBuying : public AnimalSelection, public ::testing::WithParamInterface<AnimalBuy> {};

TEST_P(AnimalBuying, AtThePriceOneShortOrAlreadyOwned) {
  const AnimalBuy& c = GetParam();
  if (c.owned) PrefsStore::SetInt(PrefsKeys::AnimalStatus(1), 1);
  Open();
  screen().RightButtonFun();
  const int held = screen().prices[1] + c.overPrice;
  PrefsStore::SetInt(PrefsKeys::kTotalEarning, held);
  // Called directly because the button is hidden for an owned animal. That row holds the full
  // price and must still keep its money and see neither panel.
  screen().BuyButton();
  EXPECT_EQ(Earning(), c.bought ? held - screen().prices[1] : held);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::AnimalStatus(1)), c.bought || c.owned ? 1 : 0);
  EXPECT_EQ(Active(At("PurchaseSuccessfulPanel")), c.bought);
  EXPECT_EQ(Active(At("InsufficientCashPanel")), !c.bought && !c.owned);
  EXPECT_EQ(Active(At("BuyButton")), !c.bought && !c.owned);
  // The total on the label is given 2.1 s to catch up with the stored one.
  RunFor(2.1f);
  EXPECT_EQ(TextOf(At("TotalEarning")), std::to_string(Earning()));
}

INSTANTIATE_TEST_SUITE_P(Animals, AnimalBuying,
                         ::testing::Values(AnimalBuy{"ExactPrice", 0, false, true},
                                           AnimalBuy{"OneShort", -1, false, false},
                                           AnimalBuy{"AlreadyOwned", 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimalSelection, RewardAndFreeCashPanel) {
  Open();
  ASSERT_TRUE(Tap(At("FreeCashButton")));
  EXPECT_TRUE(Active(At("FreeCashPanel")));
  ASSERT_TRUE(Tap(At("FreeCashPanel/WatchButton")));
  EXPECT_FALSE(Active(At("FreeCashPanel")));
  EXPECT_EQ(Earning(), 0) << "closing the panel pays nothing";
  // Payment comes from this call alone, 0 + 100 = 100; the watch button merely closed the panel.
  screen().GiveReward();
  EXPECT_EQ(Earning(), 100);
  Tick();
  EXPECT_EQ(TextOf(At("TotalEarning")), "100");
}

TEST_F(AnimalSelection, NextStoresTheChoiceAndSwitchesToTheLevels) {
  // Owns the third animal but not the second, so the test meets a locked one on the way.
  PrefsStore::SetInt(PrefsKeys::AnimalStatus(2), 1);
  Open();
  screen().RightButtonFun();
  EXPECT_FALSE(Tap(At("NextButton"))) << "animal 1 is locked: the button is hidden";
  EXPECT_EQ(screen().AnimalIndex, 1);
  // With the button hidden, the handler itself has to refuse the locked animal, which it does by
  // offering the unlock panel.
  screen().Next();
  EXPECT_TRUE(Active(At("UnlockPanel")));
  ASSERT_TRUE(Tap(At("UnlockPanel/NoButton")));
  screen().RightButtonFun();
  ASSERT_TRUE(Tap(At("NextButton")));
  // Index 2 is stored as 3.
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::kSelectedAnimal), 3);
  EXPECT_FALSE(Active("PlayerAnimal"));
  EXPECT_TRUE(Active("Canvas/LoadingPanel"));
  RunFor(1.6f);
  EXPECT_TRUE(Active("Canvas/LevelPanel"));
  // Reads the panel's own flag, so a hidden parent could not make this pass.
  EXPECT_FALSE(Obj(kPanel).activeSelf());
}

// The specs display: the wild animals plus the player's choice, last.
class AnimalSpecs : public MenuTest {
 protected:
  // Stores the choice first, since the specs list takes in the player's animal when the scene
  // starts.
  void Open(int selected) {
    PrefsStore::SetInt(PrefsKeys::kSelectedAnimal, selected);
    Load("GamePlay");
    Tick();
  }
  RenderAnimalSpecs& specs() { return Get<RenderAnimalSpecs>("Canvas/SpecsPanel"); }
  // Counts the models switched on, skipping empty references; more than one would mean that the
  // previous model was not hidden.
  int Shown() {
    int n = 0;
    for (const Ref<GameObject>& m : specs().displayList()) n += m && m->activeSelf();
    return n;
  }
};

TEST_F(AnimalSpecs, SelectedAnimalJoinsTheListAndShowsItsSpecs) {
  Open(2);
  ASSERT_EQ(specs().specList().size(), specs().RenderAniamlsSpecs.size() + 1);
  EXPECT_EQ(Shown(), 0);
  // Buttons count from 1, so the size of the list is also the number of its last entry, the
  // player's.
  const int last = static_cast<int>(specs().specList().size());
  ASSERT_TRUE(Tap("Canvas/SpecsPanel/Animal" + std::to_string(last)));
  EXPECT_TRUE(Active("Players/SnowLeopard"));
  EXPECT_EQ(TextOf("Canvas/SpecsPanel/Name"), "Snow Leopard");
  EXPECT_EQ(TextOf("Canvas/SpecsPanel/Type"), "Runner");
  EXPECT_EQ(TextOf("Canvas/SpecsPanel/SpeedText"), "8");
  EXPECT_EQ(TextOf("Canvas/SpecsPanel/PowerText"), "5.5");
  RunFor(1.3f);
  EXPECT_FLOAT_EQ(BarOf("Canvas/SpecsPanel/PowerBar"), 5.5f);
  ASSERT_TRUE(Tap("Canvas/SpecsPanel/Animal2"));
  EXPECT_EQ(TextOf("Canvas/SpecsPanel/Type"), "Warrior");
  EXPECT_TRUE(Active("Animals/Boar"));
  EXPECT_FALSE(Active("Players/SnowLeopard"));
  EXPECT_EQ(Shown(), 1);
}

TEST_F(AnimalSpecs, NumbersOutsideTheListOnlyHideEveryModel) {
  Open(1);
  for (int no : {0, 22, -1, 6, 21}) {
    // Shows a model again each round, so the count of 0 can only come from the number under test.
    specs().selectanimal(1);
    ASSERT_EQ(Shown(), 1);
    specs().selectanimal(no);
    EXPECT_EQ(Shown(), 0) << no;
  }
}

// "SelectedAnimal" 0 (the animal selection never opened) or past the
// players: the list goes without the player's entry instead of reading
// outside it.
TEST_F(AnimalSpecs, SelectionOutsideThePlayersLeavesThePlayerOut) {
  // The selection screen stores 1 to 3, so 0 and 4 are the nearest values outside.
  for (int selected : {0, 4, 99, -3}) {
    SCOPED_TRACE(selected);
    Open(selected);
    EXPECT_EQ(specs().specList().size(), specs().RenderAniamlsSpecs.size());
    EXPECT_EQ(specs().displayList().size(), specs().animals.size());
    // The number the player's entry would have had: it shows nothing, and the wild animals still
    // work afterwards.
    specs().selectanimal(static_cast<int>(specs().animals.size()) + 1);
    EXPECT_EQ(Shown(), 0);
    specs().selectanimal(1);
    EXPECT_EQ(Shown(), 1);
  }
}

}  // namespace
}  // namespace prowl::test
