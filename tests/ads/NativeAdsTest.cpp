// The native ad panel: its requests, what a loaded ad fills in, and an
// empty unit id.
#include "ads/NativeAdsScript.h"
#include "platform/ui.h"
#include "tests/ads/AdsFixture.h"

namespace prowl::test {
namespace {

// Builds a native ad panel in code and checks what its script requests and what a loaded ad
// changes on it. MakePanel returns the panel inactive, so a test can alter the unit id or record
// the look before the first request goes out. Activating it sends the requests, and running the
// clock lets the loads land. Looks then gives the visible state as text, to compare with the
// expected ad or with the state before. A launch has to come first, as it brings up the ads side
// the script asks.
class NativePanel : public AdsTest {
 protected:
  // A panel as content sets it up: hidden (alpha 0), the icon off, the
  // texts with placeholders; inactive until a screen opens it.
  GameObject& MakePanel() {
    GameObject* panel = CreateGameObject("NativePanel");
    // Deactivated before anything is added, so the script is not enabled, and asks for nothing,
    // while its fields below are still unset.
    panel->SetActive(false);
    auto Child = [&](const char* name) { return CreateGameObject(name, &panel->transform()); };
    panelGroup = panel->AddComponent<CanvasGroup>();
    panelGroup->SetAlpha(0);
    GameObject* icon = Child("Icon");
    icon->SetActive(false);
    auto* iconImage = icon->AddComponent<RawImage>();
    auto* choices = Child("AdChoices")->AddComponent<RawImage>();
    Text* texts[4];
    const char* names[] = {"Heading", "Advertiser", "Store", "Body"};
    for (int i = 0; i < 4; ++i) {
      texts[i] = Child(names[i])->AddComponent<Text>();
      texts[i]->text = std::string("placeholder ") + names[i];
    }
    script = panel->AddComponent<NativeAdsScript>();
    script->nativeAdCanvas = panelGroup;
    script->nativeAdIconImage = iconImage;
    script->nativeAdChoicesAdImage = choices;
    script->nativeAdHeadingText = texts[0];
    script->nativeAdAdvertiserText = texts[1];
    script->nativeAdStoreText = texts[2];
    script->nativeAdBodyText = texts[3];
    return *panel;
  }
  // Everything a shown ad changes.
  std::vector<std::string> Looks() {
    // Alpha goes in through std::to_string, which prints six decimals, so a fully visible panel
    // reads "1.000000".
    std::vector<std::string> out{std::to_string(panelGroup->alpha()),
                                 script->nativeAdIconImage->gameObject().activeSelf() ? "icon on" : "icon off",
                                 script->nativeAdIconImage->texture, script->nativeAdChoicesAdImage->texture};
    for (Text* t : {script->nativeAdHeadingText.Get(), script->nativeAdAdvertiserText.Get(),
                    script->nativeAdStoreText.Get(), script->nativeAdBodyText.Get()})
      out.push_back(t->text);
    return out;
  }
  CanvasGroup* panelGroup = nullptr;
  NativeAdsScript* script = nullptr;
};

TEST_F(NativePanel, FirstActivationAsksTwiceAndShowsTheAd) {
  LaunchAnswered();
  GameObject& panel = MakePanel();
  EXPECT_TRUE(Requests("native").empty()) << "nothing before the panel is active";
  panel.SetActive(true);
  ASSERT_EQ(Requests("native").size(), 2u) << "creation and enabling both ask";
  for (auto& r : Requests("native")) {
    EXPECT_EQ(r.unitId, "native-a");
    EXPECT_TRUE(r.request.extras.empty());
  }

  RunFor(1.0f);
  EXPECT_EQ(Looks(), (std::vector<std::string>{"1.000000", "icon on", "NativeIcon", "AdChoices", "Prowl Plus",
                                               "Prowl Studio", "Store", "Hunt in the snow."}));
  // Both requests of the first activation are answered, so the line appears twice although the
  // panel shows one ad.
  EXPECT_EQ(Count("****************Native Ad  ----   loaded***********"), 2);
  ASSERT_NE(script->nativeAd, nullptr);
  // The advertiser and store texts are filled in but not registered with the ad.
  EXPECT_EQ(script->nativeAd->registeredObjects().size(), 4u) << "icon, ad choices, headline, body";
  EXPECT_FALSE(script->unifiedNativeAdLoaded) << "shown, so nothing waits";
}

TEST_F(NativePanel, ReenablingAfterAnAdWasShownAsksAgainAndDisablingDoesNot) {
  LaunchAnswered();
  GameObject& panel = MakePanel();
  panel.SetActive(true);
  RunFor(1.0f);
  panel.SetActive(false);
  // Still the two requests of the first activation: disabling adds none. Enabling again adds one
  // rather than two, because the request made at creation is not repeated.
  EXPECT_EQ(Requests("native").size(), 2u);
  panel.SetActive(true);
  EXPECT_EQ(Requests("native").size(), 3u);
}

TEST_F(NativePanel, AnEmptyUnitIdFailsEveryLoadAndLeavesThePanelAsContentSetIt) {
  LaunchAnswered();
  // Replaced after the launch, whose scene carries the mediation settings, and before the panel
  // can ask.
  MedaitionSetting::networkNativeAdId = "";
  GameObject& panel = MakePanel();
  // Recorded while the panel is inactive, so it holds the placeholders, alpha 0 and the icon
  // switched off.
  const std::vector<std::string> asSet = Looks();
  panel.SetActive(true);
  RunFor(1.0f);
  panel.SetActive(false);
  panel.SetActive(true);
  RunFor(1.0f);
  // Two requests come from the first activation and one from the second; each failure is logged
  // once.
  ASSERT_EQ(Requests("native").size(), 3u);
  EXPECT_EQ(Count("Native ad failed to load: Invalid ad unit id."), 3);
  EXPECT_EQ(Looks(), asSet);
  EXPECT_EQ(script->nativeAd, nullptr);
}

TEST_F(NativePanel, APanelDestroyedBeforeItsAdArrivesIsLeftAlone) {
  LaunchAnswered();
  GameObject& panel = MakePanel();
  panel.SetActive(true);
  // Both requests are already under way. From here on script and panelGroup are raw pointers into
  // a destroyed panel, so the test must not call Looks and reads only the log.
  Destroy(&panel);
  RunFor(1.0f);  // the loads land after the panel went
  EXPECT_EQ(Count("****************Native Ad  ----   loaded***********"), 0);
}

}  // namespace
}  // namespace prowl::test
