// Taps by screen position: which widget is hit, which button clicks, and
// when a tap is a drag instead.
#include <functional>

#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/UiTap.h"

namespace prowl {
namespace {

using UiHitTest = UiTest;

// One row of the tap table. `build` fills a fresh canvas after the screen has been resized, and
// `clicked` is compared with Clicked(), so "" means that no button fired.
struct HitCase {
  const char* name;
  int screenW, screenH;
  std::function<void(Canvas&)> build;
  Vector2 tap;
  const char* clicked;  // buttons that clicked, by name
};

// Each row makes its own scene, taps one point and compares the names that clicked. A default
// button is 200 x 100, so centred on 1280 x 720 it covers x 540 to 740 and y 310 to 410. The point
// {740, 410} is its far corner and still counts as a hit, while y 420 is 10 past the top edge.
TEST_F(UiHitTest, TapHitsTheTopMostVisibleInteractableWidget) {
  const Vector2 mid{640, 360};
  const HitCase cases[] = {
      {"one button", 1280, 720, [&](Canvas& c) { MakeButton("A", c, {0, 0}); }, mid, "A"},
      {"beside the button", 1280, 720, [&](Canvas& c) { MakeButton("A", c, {0, 0}); }, {640, 420}, ""},
      {"on the button's edge", 1280, 720, [&](Canvas& c) { MakeButton("A", c, {0, 0}); }, {740, 410}, "A"},
      {"overlap: the later sibling is on top", 1280, 720,
       [&](Canvas& c) {
         MakeButton("A", c, {0, 0});
         // B covers x 640 to 840 and A covers 540 to 740, so x 700 lies in both and x 560 lies in
         // A alone.
         MakeButton("B", c, {100, 0});
       },
       {700, 360}, "B"},
      {"overlap: the earlier sibling where it shows", 1280, 720,
       [&](Canvas& c) {
         MakeButton("A", c, {0, 0});
         MakeButton("B", c, {100, 0});
       },
       {560, 360}, "A"},
      {"overlap: a child is over its parent", 1280, 720,
       [&](Canvas& c) { MakeButton("B", *MakeButton("A", c, {0, 0}, {600, 400}), {0, 0}); }, mid, "B"},
      {"panel at alpha 0 over the button", 1280, 720,
       [&](Canvas& c) {
         MakeButton("A", c, {0, 0});
         // The panel is stretched over the whole canvas and comes after the button, so it would
         // take the tap if the alpha 0 of its group did not remove it from the hit-test.
         MakePanel("Panel", c)->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0);
       },
       mid, "A"},
      {"panel under a parent group at alpha 0", 1280, 720,
       [&](Canvas& c) {
         MakeButton("A", c, {0, 0});
         Image* p = MakePanel("Panel", c);
         // Inner has no group of its own. It lets the tap through only because the alpha of a
         // group further up counts for it too.
         MakePanel("Inner", *p);
         p->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0);
       },
       mid, "A"},
      {"inactive panel over the button", 1280, 720,
       [&](Canvas& c) {
         MakeButton("A", c, {0, 0});
         MakePanel("Panel", c)->gameObject().SetActive(false);
       },
       mid, "A"},
      {"visible panel over the button blocks", 1280, 720,
       [&](Canvas& c) {
         MakeButton("A", c, {0, 0});
         MakePanel("Panel", c);
       },
       mid, ""},
      {"panel clear in its own colour still blocks", 1280, 720,
       [&](Canvas& c) {
         MakeButton("A", c, {0, 0});
         // Unlike a group at alpha 0, an alpha of 0 in the image's own colour leaves it a raycast
         // target, so a see-through image can be used to block taps.
         MakePanel("Panel", c)->color.a = 0;
       },
       mid, ""},
      {"panel that is no raycast target", 1280, 720,
       [&](Canvas& c) {
         MakeButton("A", c, {0, 0});
         MakePanel("Panel", c)->raycastTarget = false;
       },
       mid, "A"},
      {"panel whose group does not block raycasts", 1280, 720,
       [&](Canvas& c) {
         MakeButton("A", c, {0, 0});
         MakePanel("Panel", c)->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
       },
       mid, "A"},
      {"a label over the button lets the tap through", 1280, 720,
       [&](Canvas& c) {
         MakeButton("A", c, {0, 0});
         // At 300 x 200 the label covers the whole button, and its raycast flag is left as it was
         // created. The tap passes because of what a Text does by default.
         MakeRect("Label", c, {0, 0}, {300, 200})->gameObject().AddComponent<Text>()->text = "Play";
       },
       mid, "A"},
      {"a hit on a button's child image clicks the button", 1280, 720,
       [&](Canvas& c) { MakeRect("Icon", *MakeButton("A", c, {0, 0}), {0, 0}, {50, 50})->gameObject().AddComponent<Image>(); },
       mid, "A"},
      {"non-interactable button", 1280, 720, [&](Canvas& c) { MakeButton("A", c, {0, 0})->interactable = false; },
       mid, ""},
      {"non-interactable button over another one swallows the tap", 1280, 720,
       [&](Canvas& c) {
         MakeButton("A", c, {0, 0});
         // B has the same rectangle as A. A button that cannot be used still stops the tap, which
         // must not fall through to the usable button beneath it.
         MakeButton("B", c, {0, 0})->interactable = false;
       },
       mid, ""},
      {"disabled button component", 1280, 720, [&](Canvas& c) { MakeButton("A", c, {0, 0})->SetEnabled(false); }, mid,
       ""},
      {"button under a non-interactable group", 1280, 720,
       [&](Canvas& c) {
         Image* p = MakePanel("Panel", c);
         // With the panel itself out of the hit-test, the missing click can only come from the
         // group's `interactable` reaching the button below it.
         p->raycastTarget = false;
         p->gameObject().AddComponent<CanvasGroup>()->interactable = false;
         MakeButton("A", *p, {0, 0});
       },
       mid, ""},
      {"disabled canvas", 1280, 720,
       [&](Canvas& c) {
         MakeButton("A", c, {0, 0});
         c.SetEnabled(false);
       },
       mid, ""},
      // 1280 x 720 reference: a button 20 units in from the lower-right corner.
      {"corner button at the reference size", 1280, 720,
       [&](Canvas& c) {
         Button* b = MakeButton("A", c, {-20, 20});
         auto* rt = b->GetComponent<RectTransform>();
         // Moving anchor and pivot to the lower-right corner gives the earlier {-20, 20} a new
         // meaning: the button's own corner now sits there, so it covers x 1060 to 1260 and y 20
         // to 120.
         rt->anchorMin = rt->anchorMax = rt->pivot = {1, 0};
       },
       {1160, 70}, "A"},
      {"corner button on 2400 x 1080 matched by width (x1.875)", 2400, 1080,
       [&](Canvas& c) {
         Button* b = MakeButton("A", c, {-20, 20});
         auto* rt = b->GetComponent<RectTransform>();
         // Scaled by 1.875, the left edge is 2400 - 220 * 1.875 = 1987.5 and the bottom is 37.5.
         // The tap at {1990, 40} is 2.5 pixels inside both, so a slightly wrong scale would miss.
         rt->anchorMin = rt->anchorMax = rt->pivot = {1, 0};
       },
       {1990, 40}, "A"},
      {"2400 x 1080 by width: the reference-size position misses", 2400, 1080,
       [&](Canvas& c) {
         Button* b = MakeButton("A", c, {-20, 20});
         auto* rt = b->GetComponent<RectTransform>();
         rt->anchorMin = rt->anchorMax = rt->pivot = {1, 0};
       },
       {1160, 70}, ""},
      {"corner button on 2400 x 1080 matched by height (x1.5)", 2400, 1080,
       [&](Canvas& c) {
         // By height the scale is 1080 / 720 = 1.5, which puts the left edge at 2400 - 330 = 2070
         // and the bottom at 30. The tap at {2072, 32} is just inside, and the next case's x of
         // 1990 is outside.
         c.matchWidthOrHeight = 1;
         Button* b = MakeButton("A", c, {-20, 20});
         auto* rt = b->GetComponent<RectTransform>();
         rt->anchorMin = rt->anchorMax = rt->pivot = {1, 0};
       },
       {2072, 32}, "A"},
      {"2400 x 1080 by height: outside the x1.5 rectangle", 2400, 1080,
       [&](Canvas& c) {
         c.matchWidthOrHeight = 1;
         Button* b = MakeButton("A", c, {-20, 20});
         auto* rt = b->GetComponent<RectTransform>();
         rt->anchorMin = rt->anchorMax = rt->pivot = {1, 0};
       },
       {1990, 40}, ""},
      {"centred button on 2400 x 1080 covers the scaled centre", 2400, 1080,
       [&](Canvas& c) { MakeButton("A", c, {0, 0}); }, {1200 + 187, 540 + 93}, "A"},
  };
  for (const HitCase& hc : cases) {
    SCOPED_TRACE(hc.name);
    // The size is set before the canvas is built and tapped, since the tap points are screen
    // pixels for that size.
    Screen::SetSize(hc.screenW, hc.screenH);
    Canvas* canvas = MakeCanvas("Canvas");
    hc.build(*canvas);
    ResetClicks();
    TapAt(engine(), hc.tap);
    EXPECT_EQ(Clicked(), hc.clicked);
    // The scene is destroyed and given a frame of zero length, so nothing of it is left to catch
    // the next row's tap. Clearing the map also drops the button names.
    Destroy(&canvas->gameObject());
    engine().Tick(0);
    clicks.clear();
  }
}

// Both buttons have the same rectangle, so the canvas on top decides the click. The higher sorting
// order wins whichever canvas was made first, and on a tie, as in {0, 0}, the one made later wins.
TEST_F(UiHitTest, CanvasesStackBySortingOrderThenLoadOrder) {
  struct Case {
    int firstOrder, secondOrder;
    const char* clicked;
  };
  for (const Case& c : {Case{1, 0, "A"}, Case{0, 0, "B"}, Case{0, -1, "A"}, Case{-3, 2, "B"}}) {
    SCOPED_TRACE(testing::Message() << c.firstOrder << " " << c.secondOrder);
    Canvas* first = MakeCanvas("First", c.firstOrder);
    MakeButton("A", *first, {0, 0});
    Canvas* second = MakeCanvas("Second", c.secondOrder);
    MakeButton("B", *second, {0, 0});
    TapAt(engine(), {640, 360});
    EXPECT_EQ(Clicked(), c.clicked);
    Destroy(&first->gameObject());
    Destroy(&second->gameObject());
    engine().Tick(0);
    clicks.clear();
  }
}

TEST_F(UiHitTest, SortingOrderWrittenInPlayTakesEffectAtOnce) {
  Canvas* first = MakeCanvas("First");
  MakeButton("A", *first, {0, 0});
  Canvas* second = MakeCanvas("Second");
  MakeButton("B", *second, {0, 0});
  TapAt(engine(), {640, 360});
  EXPECT_EQ(Clicked(), "B");
  // The order is written as a plain field with no setter to announce it, so the next tap has to
  // read the current value and not one kept from when the canvases were made.
  first->sortingOrder = 5;
  ResetClicks();
  TapAt(engine(), {640, 360});
  EXPECT_EQ(Clicked(), "A");
}

TEST_F(UiHitTest, WidgetsOutsideACanvasHitOnTheScreenAtScaleOne) {
  Screen::SetSize(2400, 1080);
  GameObject* loose = CreateGameObject("Loose");
  // With no canvas above it the rectangle lays out on the screen itself, in its middle at {1200,
  // 540}.
  loose->AddComponent<RectTransform>();
  MakeButton("A", *loose->GetComponent<RectTransform>(), {0, 0});
  // A label drawn above it, which the hit-test passes over first.
  CreateGameObject("Label")->AddComponent<RectTransform>()->gameObject().AddComponent<Text>();
  TapAt(engine(), {1200 + 95, 540});
  EXPECT_EQ(Clicked(), "A");
  ResetClicks();
  // At scale 1 the button ends at x 1300, so 1295 hits and 1320 misses. Had the canvas scale of
  // 1.875 been applied it would reach 1387.5, and this tap would click.
  TapAt(engine(), {1200 + 120, 540});
  EXPECT_EQ(Clicked(), "");
}

// Feeds raw pointer events and steps frames by hand, so that a test can choose what happens
// between press and release. A covers x 340 to 540 and B x 740 to 940, with a gap between them.
class UiTapTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas("Canvas");
    a = MakeButton("A", *canvas, {-200, 0});
    b = MakeButton("B", *canvas, {200, 0});
  }
  InputSystem& input() { return engine().GetSystem<InputSystem>(); }
  void Tick() { engine().Tick(kTapFrameDt); }

  Canvas* canvas = nullptr;
  Button* a = nullptr;
  Button* b = nullptr;
  // The centres of the two buttons in screen pixels, valid while the screen is 1280 x 720 and the
  // canvas scale is 1.
  const Vector2 atA{440, 360};
  const Vector2 atB{840, 360};
};

TEST_F(UiTapTest, ClickFiresOnTheReleaseNotThePress) {
  input().PointerDown(0, atA);
  Tick();
  Tick();
  EXPECT_EQ(Clicked(), "");
  input().PointerUp(0, atA);
  Tick();
  EXPECT_EQ(Clicked(), "A");
  Tick();
  EXPECT_EQ(Clicked(), "A");  // once
}

TEST_F(UiTapTest, PressAndReleaseBetweenTwoFramesStillClicksOnce) {
  input().PointerDown(0, atA);
  // Both events arrive before any frame runs, so the input system has to keep the press and the
  // release apart. The extra frames would show a click that came late or twice.
  input().PointerUp(0, atA);
  Tick();
  Tick();
  Tick();
  EXPECT_EQ(Clicked(), "A");
}

TEST_F(UiTapTest, ReleaseMustBeNearThePressAndOverTheSameButton) {
  struct Case {
    const char* name;
    Vector2 down, up;
    const char* clicked;
  };
  const Case cases[] = {
      {"still", atA, atA, "A"},
      {"a jitter within the threshold", atA, atA + Vector2{6, -6}, "A"},
      {"moved beyond the threshold on the button", atA, atA + Vector2{40, 0}, ""},
      {"pressed on A, released on B", atA, atB, ""},
      {"pressed beside, released on A", {640, 360}, atA, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetClicks();
    input().PointerDown(0, c.down);
    Tick();
    input().PointerMove(0, c.up);
    Tick();
    input().PointerUp(0, c.up);
    Tick();
    EXPECT_EQ(Clicked(), c.clicked);
  }
}

TEST_F(UiTapTest, ButtonTurnedOffBetweenPressAndReleaseDoesNotClick) {
  input().PointerDown(0, atA);
  Tick();
  // The press was good, so the button's state has to be looked at again on release.
  a->interactable = false;
  input().PointerUp(0, atA);
  Tick();
  EXPECT_EQ(Clicked(), "");

  // Made usable again, so that the second half can fail to click only because the button has gone.
  a->interactable = true;
  input().PointerDown(0, atA);
  Tick();
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  Destroy(&a->gameObject());
  // Runs a frame with the finger still down, after which the release must cope with a pressed
  // button that no longer exists. `a` must not be used from here on.
  Tick();
  input().PointerUp(0, atA);
  Tick();
  EXPECT_EQ(Clicked(), "");
}

TEST_F(UiTapTest, TwoFingersTapTwoButtonsAtOnce) {
  // The pointer ids are neither zero-based nor adjacent, and the fingers lift in the opposite
  // order, so each press has to be tracked by its own id.
  input().PointerDown(3, atA);
  input().PointerDown(7, atB);
  Tick();
  input().PointerUp(7, atB);
  Tick();
  EXPECT_EQ(Clicked(), "B");
  input().PointerUp(3, atA);
  Tick();
  // The names come out of a sorted map, so this is alphabetical order and not the order of the
  // clicks: B fired first.
  EXPECT_EQ(Clicked(), "A,B");
}

TEST_F(UiTapTest, CanceledTouchDoesNotClick) {
  input().PointerDown(0, atA);
  Tick();
  input().ReleaseAll();
  Tick();
  Tick();
  EXPECT_EQ(Clicked(), "");
}

TEST_F(UiTapTest, ClickHandlersSeeThisFramesTime) {
  // The two frames have different lengths, so 0.05 shows that the handler ran in the release's
  // frame, after that frame's time was set. The -1 would remain if it never ran.
  float seen = -1;
  a->onClick.AddListener([&] { seen = Time::deltaTime(); });
  input().PointerDown(0, atA);
  engine().Tick(0.01f);
  input().PointerUp(0, atA);
  engine().Tick(0.05f);
  EXPECT_FLOAT_EQ(seen, 0.05f);
}

TEST_F(UiTapTest, TapObjectTapsVisibleWidgetsOnly) {
  EXPECT_TRUE(TapObject(engine(), "Canvas/B"));
  EXPECT_EQ(Clicked(), "B");
  EXPECT_FALSE(TapObject(engine(), "Canvas/Missing"));
  a->gameObject().SetActive(false);
  EXPECT_FALSE(TapObject(engine(), "Canvas/A"));
  a->gameObject().SetActive(true);
  // The alpha is on the canvas's own object, so A counts as invisible through its parent.
  canvas->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0);
  EXPECT_FALSE(TapObject(engine(), "Canvas/A"));
  // Still the single click from the start: the refused taps sent nothing to a button.
  EXPECT_EQ(Clicked(), "B");
  CreateGameObject("Loose", &canvas->transform());
  EXPECT_FALSE(TapObject(engine(), "Canvas/Loose"));  // no RectTransform
}

}  // namespace
}  // namespace prowl

namespace prowl {
namespace {

// A 400-wide volume slider in the middle of the screen (x 440 to 840).
class UiSliderTest : public UiTest {
 protected:
  // The handle is a child with an image of its own, so a press on it has to find its way up to the
  // slider. The listener keeps every reported value in order.
  void SetUp() override {
    UiTest::SetUp();
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect("Volume", *canvas, {0, 0}, {400, 40});
    rt->gameObject().AddComponent<Image>();
    slider = rt->gameObject().AddComponent<Slider>();
    MakeRect("Handle", *rt, {0, 0}, {30, 50})->gameObject().AddComponent<Image>();
    slider->onValueChanged.AddListener([this] { values.push_back(slider->value()); });
  }
  Slider* slider = nullptr;
  std::vector<float> values;
};

TEST_F(UiSliderTest, PressAndDragSetTheValueAcrossTheRectangle) {
  TapAt(engine(), {540, 360});
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  // The press at x 640 gives 200 / 400 = 0.5, the halfway step at 820 gives 380 / 400 = 0.95, and
  // 1000 is clamped to 1.
  DragFrom(engine(), {640, 365}, {1000, 365}, 2);  // past the right end: clamped
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.95f, 1.0f}));
  DragFrom(engine(), {640, 380}, {0, 380}, 1);  // pressed on the handle
  EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(UiSliderTest, LockedSliderKeepsItsValue) {
  slider->SetValue(0.5f);
  // SetValue has just fired the listener, so the list is emptied to leave only what the pointer
  // causes.
  values.clear();
  slider->interactable = false;
  TapAt(engine(), {540, 360});
  slider->interactable = true;
  // The slider's own flag is back on, so this drag is refused by the group alone. Unlocked, the
  // tap would have set 0.25 and the drag would have ended at 0.9.
  slider->gameObject().AddComponent<CanvasGroup>()->interactable = false;
  DragFrom(engine(), {540, 360}, {800, 360});
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_TRUE(values.empty());
}

}  // namespace
}  // namespace prowl
