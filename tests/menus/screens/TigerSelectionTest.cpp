/*
 * Tests choosing, buying and leaving with a tiger. The screen keeps the choice in the static
 * tigerIndex and in the stored "tigerID", while coins and ownership live only in PrefsStore, so
 * the tests check these together with the visible buttons and panels. Opening the screen resets
 * the choice to tiger 0, so a test picks its tiger after Open. Prices are read from the loaded
 * scene and not written into the tests.
 */
#include "menus/TigerInfo.h"
#include "tests/menus/MenuFixture.h"

namespace prowl::test {
namespace {

class TigerSelection : public MenuTest {
 protected:
  void Open() {
    Load("TigerSelection");
    Tick();
  }
  TigersSelection& screen() { return Get<TigersSelection>("TigerSelection"); }
  // Needs the loaded scene, so it can be called only after Open. The index must name an existing
  // tiger, since the subscript is not checked.
  int Price(int tiger) { return screen().tigers[static_cast<size_t>(tiger)]->GetComponent<TigerInfo>()->price; }
  std::string Button(int i) { return "Canvas/TigerButtons/Tiger" + std::to_string(i); }
  int Coins() { return PrefsStore::GetInt(PrefsKeys::kCoins); }
};

TEST_F(TigerSelection, EveryVisitStartsOnTheFreeFirstTiger) {
  // Stands for what an earlier visit left behind. Opening must replace both values: the index with
  // 0 and the stored id with 1.
  TigersSelection::tigerIndex = 3;
  PrefsStore::SetInt("tigerID", 50);
  Open();
  EXPECT_EQ(TigersSelection::tigerIndex, 0);
  EXPECT_EQ(PrefsStore::GetInt("tigerID"), 1);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::Tiger(0)), 1);
  EXPECT_GE(screen().tigers.size(), 5u);
  EXPECT_EQ(Price(0), 0);
  for (size_t i = 1; i < screen().tigers.size(); ++i) EXPECT_GT(Price(static_cast<int>(i)), 0) << i;
  EXPECT_TRUE(Active("Tigers/Bengal"));
  EXPECT_FALSE(Active("Tigers/Siberian"));
  EXPECT_TRUE(Active(Button(0) + "/Owned"));
  EXPECT_FALSE(Active(Button(1) + "/Owned"));
  EXPECT_TRUE(Active(Button(1) + "/Locked"));
  EXPECT_FALSE(Active("Canvas/BuyButton"));
  // The rating bars take time to fill, so they are read only after 0.6 seconds.
  RunFor(0.6f);
  EXPECT_EQ(BarOf("Canvas/Ratings/AttackBar"), 60);
  EXPECT_EQ(BarOf("Canvas/Ratings/PowerBar"), 60);
}

TEST_F(TigerSelection, ArrowsLabelThePriceDifferentlyAndHideAtTheEnds) {
  Open();
  EXPECT_FALSE(Active("Canvas/LeftArrow"));
  ASSERT_TRUE(Tap("Canvas/RightArrow"));
  EXPECT_EQ(TigersSelection::tigerIndex, 1);
  EXPECT_EQ(TextOf("Canvas/BuyButton/Label"), " BUY IN " + std::to_string(Price(1)) + " COINS ");
  EXPECT_TRUE(Active("Canvas/LeftArrow"));
  ASSERT_TRUE(Tap("Canvas/RightArrow"));
  // Tiger 1 is reached once from the left and once from the right. The price is the same, so only
  // the wording differs: COINS after the right arrow, $ after the left one.
  ASSERT_TRUE(Tap("Canvas/LeftArrow"));
  EXPECT_EQ(TigersSelection::tigerIndex, 1);
  EXPECT_EQ(TextOf("Canvas/BuyButton/Label"), " BUY IN " + std::to_string(Price(1)) + " $ ");
  const int last = static_cast<int>(screen().tigers.size()) - 1;
  // The index is 1 here, so last - 1 steps reach the end. With five tigers, last is 4 and three
  // calls go from 1 to 4.
  for (int i = 1; i < last; ++i) screen().RightButtonFun();
  EXPECT_EQ(TigersSelection::tigerIndex, last);
  EXPECT_FALSE(Active("Canvas/RightArrow"));
  screen().RightButtonFun();  // no tiger past the last
  EXPECT_EQ(TigersSelection::tigerIndex, last);
  for (int i = 0; i < last; ++i) screen().LeftButtonFun();
  EXPECT_EQ(TigersSelection::tigerIndex, 0);
  EXPECT_FALSE(Active("Canvas/LeftArrow"));
  EXPECT_TRUE(Active("Tigers/Bengal"));
}

// Coins are given relative to the price, so the cases hold whatever the scene charges: 0 is
// exactly enough and -1 is one short.
struct BuyCase {
  const char* name;
  int coinsOverPrice;  // coins held, relative to tiger 2's price
  bool alreadyOwned;
  bool bought;
};

class TigerBuying : public TigerSelection, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(TigerBuying, AtThePriceOneShortOrAlreadyOwned) {
  const BuyCase& c = GetParam();
  // Ownership is stored before the screen opens, as if the tiger had been bought on an earlier
  // visit.
  if (c.alreadyOwned) PrefsStore::SetInt(PrefsKeys::Tiger(2), 1);
  Open();
  const int held = Price(2) + c.coinsOverPrice;
  // The coins are stored only now, because the price is not known before the screen is open.
  PrefsStore::SetInt(PrefsKeys::kCoins, held);
  ASSERT_TRUE(Tap(Button(2)));
  EXPECT_EQ(Active("Canvas/BuyButton"), !c.alreadyOwned);
  if (!c.alreadyOwned) ASSERT_TRUE(Tap("Canvas/BuyButton"));
  else screen().BuyButton();  // its button is hidden; the unlock panel's Yes still calls it
  Tick();
  // The price is taken only from a real purchase. A tiger that is already owned must not be
  // charged for again, even though the coins would be enough.
  EXPECT_EQ(Coins(), c.bought ? held - Price(2) : held);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::Tiger(2)), c.bought || c.alreadyOwned ? 1 : 0);
  // Owning it already is no failure: no refusal panel.
  EXPECT_EQ(Active("Canvas/InsufficientCashPanel"), !c.bought && !c.alreadyOwned);
  EXPECT_EQ(Active(Button(2) + "/Owned"), c.bought || c.alreadyOwned);
  EXPECT_EQ(Active(Button(2) + "/Locked"), !c.bought && !c.alreadyOwned);
  if (c.bought) {
    EXPECT_FALSE(Active("Canvas/BuyButton"));
  }
  RunFor(0.5f);  // past the label's count-down
  EXPECT_EQ(TextOf("Canvas/Coins"), std::to_string(Coins()) + "$");
}

INSTANTIATE_TEST_SUITE_P(Tigers, TigerBuying,
                         ::testing::Values(BuyCase{"ExactPrice", 0, false, true},
                                           BuyCase{"OneCoinShort", -1, false, false},
                                           BuyCase{"AlreadyOwned", 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TigerSelection, NegativeBalanceIsRefused) {
  PrefsStore::SetInt(PrefsKeys::kCoins, -500);
  Open();
  // Tiger 0 is free and already owned, so a tiger with a price has to be chosen before the refusal
  // can be tested.
  screen().toggle(1);
  screen().BuyButton();
  EXPECT_TRUE(Active("Canvas/InsufficientCashPanel"));
  EXPECT_EQ(Coins(), -500);
  ASSERT_TRUE(Tap("Canvas/InsufficientCashPanel/OkButton"));
  EXPECT_FALSE(Active("Canvas/InsufficientCashPanel"));
}

// The two stores differ on purpose in the checks: choosing tiger 3 stores 3, and Next then stores
// 4, while tigerIndex stays at 3.
TEST_F(TigerSelection, ToggleStoresTheIndexAndNextItsSuccessor) {
  PrefsStore::SetInt(PrefsKeys::Tiger(3), 1);
  Open();
  ASSERT_TRUE(Tap(Button(3)));
  EXPECT_EQ(PrefsStore::GetInt("tigerID"), 3);
  EXPECT_EQ(TigersSelection::tigerIndex, 3);
  EXPECT_TRUE(Active("Tigers/Sumatran"));
  EXPECT_FALSE(Active("Canvas/BuyButton")) << "tiger 3 is owned";
  ASSERT_TRUE(Tap("Canvas/NextButton"));
  EXPECT_EQ(PrefsStore::GetInt("tigerID"), 4);
  EXPECT_TRUE(RunUntilScene("ModeSelection", 3));
  EXPECT_EQ(TigersSelection::tigerIndex, 3) << "the level reads the tiger on show";
}

// A button whose argument names no tiger changes nothing.
TEST_F(TigerSelection, ToggleOutsideTheTigersIsIgnored) {
  Open();
  // Just below the range, just past it and far past it. The last valid index is 4, and the stored
  // id must keep the 1 that opening wrote.
  for (int j : {-1, 5, 50}) {
    screen().toggle(j);
    EXPECT_EQ(TigersSelection::tigerIndex, 0) << j;
    EXPECT_EQ(PrefsStore::GetInt("tigerID"), 1) << j;
    EXPECT_TRUE(Active("Tigers/Bengal"));
  }
}

TEST_F(TigerSelection, NextOnALockedTigerOffersTheUnlock) {
  Open();
  screen().toggle(1);
  // Exactly the price, so a purchase leaves 0 coins and a single coin wrongly taken would show up.
  PrefsStore::SetInt(PrefsKeys::kCoins, Price(1));
  ASSERT_TRUE(Tap("Canvas/NextButton"));
  EXPECT_TRUE(Active("Canvas/UnlockPanel"));
  ASSERT_TRUE(Tap("Canvas/UnlockPanel/NoButton"));
  EXPECT_FALSE(Active("Canvas/UnlockPanel"));
  EXPECT_EQ(Coins(), Price(1));
  ASSERT_TRUE(Tap("Canvas/NextButton"));
  // Yes buys the tiger and closes the panel but does not go on: the scene stays, and Next would
  // have to be tapped again.
  ASSERT_TRUE(Tap("Canvas/UnlockPanel/YesButton"));
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(PrefsStore::GetInt(PrefsKeys::Tiger(1)), 1);
  EXPECT_FALSE(Active("Canvas/UnlockPanel"));
  EXPECT_EQ(Scene(), "TigerSelection");
}

TEST_F(TigerSelection, RewardPaysOncePerRewardOnlyWhileShown) {
  AdsPluginScript& ads = MakeAds();
  Open();
  ASSERT_TRUE(Tap("Canvas/WatchVideoButton"));
  int notReady = 0;
  // Each matching line adds 1. The exact count of one shows that a single tap asks for a single
  // ad.
  for (const std::string& line : LogTexts()) notReady += line == "Rewarded ad is not ready yet";
  EXPECT_EQ(notReady, 1) << "the façade was asked to show a rewarded ad";
  // Raises the event by hand in place of a finished ad. Each raise must pay 300 coins.
  ads.onRewardedAdComplete.Invoke();
  EXPECT_EQ(Coins(), 300);
  Tick();
  EXPECT_EQ(TextOf("Canvas/Coins"), "300$");
  ads.onRewardedAdComplete.Invoke();
  EXPECT_EQ(Coins(), 600);

  Obj("TigerSelection").SetActive(false);
  ads.onRewardedAdComplete.Invoke();
  EXPECT_EQ(Coins(), 600) << "a disabled screen is paid nothing";
  // Enabling must subscribe exactly once. If the old subscription had survived the disabling, this
  // reward would pay twice and give 1200 instead of 900.
  Obj("TigerSelection").SetActive(true);
  ads.onRewardedAdComplete.Invoke();
  EXPECT_EQ(Coins(), 900) << "enabled again, one subscription again";

  // The façade outlives the scene change but the screen does not, so its listener must be gone. A
  // listener left behind would be called on a destroyed screen.
  Load("ModeSelection");
  ads.onRewardedAdComplete.Invoke();
  EXPECT_EQ(Coins(), 900) << "the screen is gone";
  EXPECT_EQ(ads.onRewardedAdComplete.listenerCount(), 0u);
}

TEST_F(TigerSelection, CameraGlidesToTheViewingPoint) {
  Open();
  // The camera approaches its goal gradually, so it gets 3 seconds and must end within 0.01 of it.
  const Vector3 point = Obj("CameraPoint").transform().position();
  RunFor(3.0f);
  const Transform& cam = Obj("Main Camera").transform();
  // The goal lies 0.4 behind the point along the camera's own view direction, shifted by the
  // screen's offset. The direction is read after the run, so it matches the position it is
  // compared with.
  const Vector3 goal = point - cam.forward() * 0.4f + screen().cameraOffset;
  EXPECT_LT(Vector3::Distance(cam.position(), goal), 0.01f);
}

}  // namespace
}  // namespace prowl::test
