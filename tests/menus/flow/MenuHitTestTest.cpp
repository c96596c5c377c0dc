#include <cmath>

#include "tests/menus/MenuFixture.h"

namespace prowl::test {
namespace {

// Where a point of the menus' 1280 x 720 layout lands on a screen of w x h:
// the canvas matches width and height half and half.
Vector2 OnScreen(int w, int h, Vector2 fromCentre) {
  const float scale = std::exp(0.5f * std::log(w / 1280.0f) + 0.5f * std::log(h / 720.0f));
  return {w / 2.0f + fromCentre.x * scale, h / 2.0f + fromCentre.y * scale};
}

struct HitCase {
  const char* name;
  const char* scene;
  int width, height;
  Vector2 point;  // reference units from the screen centre
  // Set up before the tap (panels, flags).
  void (*prepare)(MenuTest&);
  // What the tap must have done.
  bool (*fired)(MenuTest&);
};

bool PlayLoading(MenuTest& t) { return t.Active("Canvas/Loading"); }
bool NothingShown(MenuTest& t) { return !t.Active("Canvas/Loading") && !t.Active("Canvas/SettingsPanel"); }

const HitCase kCases[] = {
    // Play sits at (0, 40), 320 x 100.
    {"PlayAt2400x1080", "MenuQN", 2400, 1080, {0, 40}, nullptr, PlayLoading},
    {"PlayEdgeAt2400x1080", "MenuQN", 2400, 1080, {155, 85}, nullptr, PlayLoading},
    {"AbovePlayAt2400x1080", "MenuQN", 2400, 1080, {0, 95}, nullptr, NothingShown},
    {"PlayAt1280x720UnderTheHiddenExitDialogue", "MenuQN", 1280, 720, {0, 40}, nullptr, PlayLoading},
    {"ShownExitDialogueBlocks", "MenuQN", 1280, 720, {0, 40},
     [](MenuTest& t) { t.Obj("Canvas/ExitDialogue").SetActive(true); },
     [](MenuTest& t) { return !t.Active("Canvas/Loading") && t.Active("Canvas/ExitDialogue"); }},
    // The "?" badge overlaps the snow card and draws over it: it takes the tap.
    {"OverlappingButtonsTopMostWins", "ModeSelection", 1280, 720, {-90, -110},
     [](MenuTest&) { PrefsStore::SetInt(PrefsKeys::kSnowMode, 1); },
     [](MenuTest& t) { return t.Active("Canvas/SnowModePanel") && !t.Active("Canvas/LoadingPanel"); }},
    {"OverlappedCardOutsideTheBadge", "ModeSelection", 2400, 1080, {-250, 0}, nullptr,
     [](MenuTest& t) { return !t.Active("Canvas/SnowModePanel") && t.Active("Canvas/LoadingPanel"); }},
    // Rated once: the rate button stays on screen but no longer takes taps.
    {"NonInteractableButton", "MainMenu 1", 1280, 720, {0, -140},
     [](MenuTest&) { PrefsStore::SetInt("RatedUs", 1); },
     [](MenuTest& t) { return !t.Active("Canvas/RateUsDialogue"); }},
    {"InteractableButton", "MainMenu 1", 1280, 720, {0, -140}, nullptr,
     [](MenuTest& t) { return t.Active("Canvas/RateUsDialogue"); }},
};

class MenuHitTest : public MenuTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(MenuHitTest, TapLandsOnTheTopMostLiveWidget) {
  const HitCase& c = GetParam();
  Screen::SetSize(c.width, c.height);
  Load(c.scene);
  Tick();
  if (c.prepare) c.prepare(*this);
  Tick();
  TapAt(engine(), OnScreen(c.width, c.height, c.point));
  EXPECT_TRUE(c.fired(*this));
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuHitTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace prowl::test
