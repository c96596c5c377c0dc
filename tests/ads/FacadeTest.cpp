// The ad façade: the interstitial / app-open alternation, the rewarded
// pop-up, the consent step at launch and the first interstitial unit id.
#include <map>

#include "engine/app/AppServices.h"
#include "ads/LinkText.h"
#include "ads/OnEnableDisableScript.h"
#include "platform/ui.h"
#include "tests/ads/AdsFixture.h"

namespace prowl::test {
namespace {

// Runs the ad façade against the content start scene and judges it by what it leaves behind: log
// lines, network requests, stored preferences and opened addresses. Fills are scripted before the
// launch, because the launch itself already asks for rewarded and app-open loads. The tests then
// run the frame clock so the loads land, clear the log, make one façade call and read the result.
// Game time moves only in Tick and RunFor, so a check placed straight after a call sees just what
// that call did at once. The consent cases launch twice, with an engine restart between, to follow
// an answer from the dialog into the next run's requests.
class FacadeTest : public AdsTest {
 protected:
  // What was put on screen since the log was cleared, read from the handlers' lines.
  std::string Shown() {
    // The log must be cleared before the call under test, or lines of an earlier ad are counted.
    // If both lines are present, the app-open ad wins.
    if (Count("Displayed app open ad") > 0) return "app-open";
    if (Count("HandleInterstitialOpened event received") > 0) return "interstitial";
    return "nothing";
  }
};

TEST_F(FacadeTest, FirstCallOffersTheAppOpenAdThenThreeInterstitialsThenTheAppOpenAgain) {
  LaunchAnswered();
  Facade().RequestInterstitial();
  RunFor(1.0f);
  ASSERT_TRUE(Facade().IsinterstitailaAvailable());
  ASSERT_NE(Manager().ad, nullptr) << "the launch loaded an app-open ad";

  std::vector<std::string> shown;
  // The turn follows adCounter as it stands before the call. Call 1 sees 0 and call 5 sees 4, and
  // both offer the app-open ad; calls 2 to 4 see 1 to 3 and show interstitials, and call 6 sees 5
  // and does so again.
  for (int call = 1; call <= 6; ++call) {
    ClearLog();
    Facade().ShowInterstitial();
    if (call == 1) {
      EXPECT_TRUE(Facade().IsinterstitailaAvailable()) << "the loaded interstitial stays unshown";
    }
    RunFor(3.0f);  // covers for 1 s, closes, and the next one loads
    shown.push_back(Shown());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"app-open", "interstitial", "interstitial", "interstitial", "app-open",
                                             "interstitial"}));
  // App-open turns count as well, so six calls give 6 whichever ad was shown.
  EXPECT_EQ(Facade().adCounter, 6);
}

TEST_F(FacadeTest, FirstCallWithoutAnAppOpenAdShowsNothingAtAll) {
  // All three ids have to fail, because a failed app-open load moves on to the next id when it is
  // retried.
  SetFill({"appopen-a", "appopen-b", "appopen-c"}, false);
  LaunchAnswered();
  Facade().RequestInterstitial();
  RunFor(1.0f);
  ASSERT_TRUE(Facade().IsinterstitailaAvailable());
  ClearLog();

  Facade().ShowInterstitial();
  RunFor(1.0f);
  EXPECT_EQ(Shown(), "nothing");
  EXPECT_TRUE(Facade().IsinterstitailaAvailable()) << "no interstitial stands in for the app-open ad";
  EXPECT_EQ(Count("Interstitial is not ready yet"), 0);

  // The empty first turn was still used up, so this call is past the app-open turn and shows the
  // interstitial that stayed loaded.
  Facade().ShowInterstitial();
  RunFor(0.5f);
  EXPECT_EQ(Shown(), "interstitial");
}

TEST_F(FacadeTest, InterstitialNotLoadedIsLoggedOnTheSecondCall) {
  SetFill({"interstitial-a"}, false);
  LaunchAnswered();
  Facade().RequestInterstitial();
  // Failing the first id is enough here: the retry with the next id waits 2 s after the failure,
  // so one second later there is still no interstitial.
  RunFor(1.0f);
  Facade().ShowInterstitial();
  EXPECT_EQ(Count("Interstitial is not ready yet"), 0);
  // The first call took the app-open turn, which does not look at the interstitial. This one does,
  // and logs within the call, so no frame is needed before the count.
  Facade().ShowInterstitial();
  EXPECT_EQ(Count("Interstitial is not ready yet"), 1);
}

TEST_F(FacadeTest, RewardedWithNothingLoadedShowsThePopupForTwoAndAHalfSecondsAndLoadsAgain) {
  SetFill({"rewarded-a"}, false);
  LaunchAnswered();
  RunFor(1.0f);  // the launch's rewarded load has failed
  ASSERT_FALSE(Facade().IsRewardedAwailable());
  GameObject& popup = *Facade().rewardedNoAvailablePopup;
  // Taken after the launch's own load has failed, so the one extra request below can only come
  // from ShowRewardedAd.
  const size_t loads = Requests("rewarded").size();

  Facade().ShowRewardedAd();
  EXPECT_TRUE(popup.activeSelf());
  EXPECT_EQ(Requests("rewarded").size(), loads + 1) << "a new rewarded load";
  EXPECT_EQ(Requests("rewarded").back().unitId, "rewarded-a");
  EXPECT_EQ(Count("Rewarded ad is not ready yet"), 1);

  // Nine frames of 0.25 s leave the popup up at 2.25 s, and the tenth reaches 2.5 s and hides it.
  // The frame step is exact in binary, so the limit is hit on that very frame.
  RunFor(2.25f);
  EXPECT_TRUE(popup.activeSelf());
  Tick();  // 2.5 s
  EXPECT_FALSE(popup.activeSelf());
}

TEST_F(FacadeTest, RewardedLoadedIsShownWithoutThePopup) {
  LaunchAnswered();
  RunFor(1.0f);
  ASSERT_TRUE(Facade().IsRewardedAwailable());
  Facade().ShowRewardedAd();
  // The popup would be switched on inside ShowRewardedAd, so this is checked before a frame
  // passes, while the opening event and the pause are read after one.
  EXPECT_FALSE(Facade().rewardedNoAvailablePopup->activeSelf());
  Tick();
  EXPECT_TRUE(engine().appPaused()) << "the video covers the game";
  EXPECT_EQ(Count("HandleRewardedAdOpening event received"), 1);
}

TEST_F(FacadeTest, FreshInstallWaitsForTheConsentAnswerBeforeAdsAndTheNextScene) {
  Launch();
  AdsPluginScript& f = Facade();
  ASSERT_TRUE(f.consentDialog);
  EXPECT_TRUE(f.consentDialog->activeSelf());
  EXPECT_EQ(PrefsStore::GetInt("GDPRShown"), 1) << "marked when it opens";

  // However long the dialog stays open, the SDK is not started, no request goes out and the start
  // scene stays active.
  RunFor(10.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Start");
  EXPECT_FALSE(Sdk().initialized);
  EXPECT_TRUE(Net().requests().empty());

  // The click closes the dialog and starts the SDK before it returns; the move to the next scene
  // is only checked a frame later.
  ASSERT_TRUE(Find("AdsPlugin/Canvas/ConsentDialog/Accept")->GetComponent<Button>()->Click());
  EXPECT_FALSE(f.consentDialog->activeSelf());
  EXPECT_TRUE(Sdk().initialized);
  Tick();
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
  EXPECT_EQ(AdsPluginScript::Instance.Get(), &f) << "the façade survives the move";
  EXPECT_EQ(PrefsStore::GetInt("consent"), 1);
  // The answer counts from the next launch.
  EXPECT_FALSE(AdsPluginScript::userConsent);
  ASSERT_FALSE(Requests("rewarded").empty());
  // The stored answer is already 1, yet this run read its consent before the click, so its
  // requests still carry npa "1".
  EXPECT_EQ(Requests("rewarded").back().request.extras.at("npa"), "1");
}

// One way to end the first run, and what the second run must then hold: the stored preference, the
// flag read from it, and the npa extra, which is the inverse of the flag ("0" with consent, "1"
// without).
struct ConsentCase {
  const char* name;
  const char* button;  // null: the run ends with the dialog open
  int stored;
  bool consent;
  const char* npa;
};
void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }

// Each case is two launches sharing one set of preferences; leaving the dialog unanswered must end
// up the same as refusing.
class ConsentNextLaunch : public AdsTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentNextLaunch, AnswerReachesEveryRequestOfTheNextLaunch) {
  const ConsentCase& c = GetParam();
  Launch();
  if (c.button) {
    ASSERT_TRUE(Find(std::string("AdsPlugin/Canvas/ConsentDialog/") + c.button)->GetComponent<Button>()->Click());
  }
  Tick();

  // The preferences outlive the restart. GDPRShown was set when the dialog opened, not when it was
  // answered, so even the unanswered case is not asked again.
  RestartEngine();
  Launch();
  EXPECT_FALSE(Facade().consentDialog->activeSelf()) << "asked once only";
  EXPECT_EQ(PrefsStore::GetInt("consent"), c.stored);
  EXPECT_EQ(AdsPluginScript::userConsent, c.consent);
  EXPECT_EQ(ads::MobileAds::mediationConsent(), c.consent);
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1) << "no dialog: straight on";

  Facade().RequestBannerBottom();
  Facade().RequestInterstitial();
  // 6 is the last valid rectangle position, the centre; a higher or negative index makes no
  // request.
  Facade().RequestRectangle(6);
  const std::map<std::string, std::string> extras{{"npa", c.npa}};
  for (const char* kind : {"banner", "interstitial", "rewarded", "rectangle"}) {
    // Rewarded is not requested above because the launch asks for it. The assertion comes first
    // since back() on an empty list is undefined.
    ASSERT_FALSE(Requests(kind).empty()) << kind;
    EXPECT_EQ(Requests(kind).back().request.extras, extras) << kind;
  }
  ASSERT_FALSE(Requests("appopen").empty());
  EXPECT_TRUE(Requests("appopen").back().request.extras.empty()) << "app-open requests carry no extras";
  const ads::RequestConfiguration config = ads::MobileAds::GetRequestConfiguration();
  EXPECT_EQ(config.tagForChildDirectedTreatment, ads::TagForChildDirectedTreatment::Unspecified);
  EXPECT_EQ(config.testDeviceIds, (std::vector<std::string>{"device-1", "device-2", "device-3", "device-4"}));
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentNextLaunch,
                         ::testing::Values(ConsentCase{"Accepted", "Accept", 1, true, "0"},
                                           ConsentCase{"Refused", "Refuse", 0, false, "1"},
                                           ConsentCase{"Unanswered", nullptr, 0, false, "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FacadeTest, RequestInterstitialAlwaysLoadsTheFirstUnitId) {
  Script([](ads::NetworkSettings& s) { s.loadSeconds = 0; });
  SetFill({"interstitial-a", "interstitial-b", "interstitial-c"}, false);
  LaunchAnswered();
  Facade().RequestInterstitial();
  // With loads answering at once, each failure arrives one frame after the request. The retries
  // therefore go out 2.25 s and then 4.25 s later, 6.5 s in all, well inside the 20 s limit, and
  // leave the index at 2.
  ASSERT_EQ(NextRequestTimes("interstitial", 2, 20).size(), 2u);  // two retries rotate on
  EXPECT_EQ(Manager().initAdIndex, 2);

  Facade().RequestInterstitial();
  EXPECT_EQ(UnitIds("interstitial"),
            (std::vector<std::string>{"interstitial-a", "interstitial-b", "interstitial-c", "interstitial-a"}));
}

TEST_F(FacadeTest, InstanceIsFoundOnceAndLogsWhenThereIsNone) {
  // Nothing is launched in this test, so no scene has brought a façade, and reading Instance
  // searches, finds none and logs it.
  EXPECT_EQ(AdsPluginScript::Instance.Get(), nullptr);
  EXPECT_EQ(Count("Cannot Find Object with AdsPlugin Attached............."), 1);

  GameObject* go = CreateGameObject("LateAds");
  AdsPluginScript* made = go->AddComponent<AdsPluginScript>();
  EXPECT_EQ(AdsPluginScript::Instance.Get(), made);
  EXPECT_EQ(go->sceneName(), "DontDestroyOnLoad");
  EXPECT_EQ(Count("Cannot Find Object with AdsPlugin Attached............."), 1);
}

TEST_F(FacadeTest, PrivacyDialogAndItsLinkOpenThePolicyAddress) {
  LaunchAnswered();
  Facade().ShowPrivacyDialog();
  EXPECT_TRUE(Facade().privacyDialog->activeSelf());
  Tick();  // the link's Start copies the address
  // Only the growth of the list is compared, so addresses opened earlier do not matter.
  const size_t opened = AppServices::Get().openedUrls.items().size();
  ASSERT_TRUE(Find("AdsPlugin/Canvas/PrivacyDialog/Link")->GetComponent<Button>()->Click());
  ASSERT_EQ(AppServices::Get().openedUrls.items().size(), opened + 1);
  EXPECT_EQ(AppServices::Get().openedUrls.items().back(), "https://prowl.example/privacy");
}

// Addresses come from content or from a shown text: only web addresses open.
TEST_F(FacadeTest, LinkTextOpensOnlyWebAddresses) {
  struct Case {
    std::string text;
    bool opens;
  };
  // An address opens when it starts with http or https in either case, names a host and holds no
  // space or control character. The 3000-letter path is refused for its length alone.
  const Case cases[] = {
      {"https://prowl.example/more-games", true},
      {"HTTP://prowl.example", true},
      {"http://prowl.example/a?b=c#d", true},
      {"", false},
      {"prowl.example", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"market://details?id=prowl", false},
      {"javascript:alert(1)", false},
      {"https://prowl.example/a b", false},
      {"https://prowl.example/\n--help", false},
      {"https://prowl.example/$(reboot)\t", false},
      {"-https://prowl.example", false},
      {"https://prowl.example/" + std::string(3000, 'a'), false},
  };
  GameObject* go = CreateGameObject("Link");
  Text* text = go->AddComponent<Text>();
  LinkText* link = go->AddComponent<LinkText>();
  for (const Case& c : cases) {
    text->text = c.text;
    const size_t before = AppServices::Get().openedUrls.items().size();
    // The text is read at the click, so one link serves all cases without a frame between them. A
    // refused text must leave the list of opened addresses as it was.
    link->OnPointerClick();
    const bool opened = AppServices::Get().openedUrls.items().size() == before + 1;
    EXPECT_EQ(opened, c.opens) << "\"" << c.text << "\"";
    if (opened) {
      EXPECT_EQ(AppServices::Get().openedUrls.items().back(), c.text);
    }
  }
}

TEST_F(FacadeTest, EnableDisableEventsShowAndHideTheBannerWithAPanel) {
  LaunchAnswered();
  Facade().RequestBannerTop();
  RunFor(1.0f);
  ASSERT_TRUE(Manager().bannerView && Manager().bannerView->visible());

  GameObject* panel = CreateGameObject("Panel");
  auto* events = panel->AddComponent<OnEnableDisableScript>();
  // Adding the component to an active object enabled it before a listener existed, so the count
  // starts at 1 and the single re-enable below makes it 2.
  int enables = 1, disables = 0;  // it was enabled when added, before the listeners
  events->onEnableEvent.AddListener([&] {
    ++enables;
    Facade().ShowBanner();
  });
  events->onDisableEvent.AddListener([&] {
    ++disables;
    Facade().HideBanner();
  });
  panel->SetActive(false);
  // Hiding must keep the banner view alive, as it is read here and shown again afterwards.
  EXPECT_FALSE(Manager().bannerView->visible());
  panel->SetActive(true);
  EXPECT_TRUE(Manager().bannerView->visible());
  EXPECT_EQ(enables, 2);
  EXPECT_EQ(disables, 1);
  events->onDisableEvent.RemoveAllListeners();  // they see this test's locals; the teardown disables the panel
}

}  // namespace
}  // namespace prowl::test
