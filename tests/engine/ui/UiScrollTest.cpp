// The scroll view: normalised positions place the content, and a pointer
// drag moves it with the finger.
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/UiTap.h"

namespace prowl {
namespace {

// A 400 x 100 view in the middle of the screen over a 1200 x 100 strip of
// level buttons: 800 units of it are hidden.
class UiScroll : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas("Canvas");
    RectTransform* view = MakeRect("Scroll", *canvas, {0, 0}, {400, 100});
    view->gameObject().AddComponent<Image>();
    scroll = view->gameObject().AddComponent<ScrollRect>();
    content = MakeRect("Content", *view, {0, 0}, {1200, 100}, {0, 0.5f});
    content->pivot = {0, 0.5f};
    scroll->content = content;
    scroll->vertical = false;
    for (int i = 0; i < 6; ++i) {
      Button* b = MakeButton("L" + std::to_string(i + 1), *content, {100 + 200.0f * i, 0}, {180, 80});
      auto* rt = b->GetComponent<RectTransform>();
      rt->anchorMin = rt->anchorMax = {0, 0.5f};
    }
    scroll->SetHorizontalNormalizedPosition(0);
  }
  float ContentLeft() const { return content->screenRect().x; }

  Canvas* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(UiScroll, NormalisedPositionPlacesTheContent) {
  EXPECT_FLOAT_EQ(ContentLeft(), 440);  // the view's left edge
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(content->screenRect().xMax(), 840);  // the view's right edge
  scroll->SetHorizontalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(ContentLeft(), 440 - 200);
  scroll->SetHorizontalNormalizedPosition(7);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(ContentLeft(), 440 - 800);
}

TEST_F(UiScroll, DragMovesTheContentWithTheFinger) {
  struct Case {
    int screenW, screenH;
    float dragPx;  // to the left
    float position;
  };
  const Case cases[] = {
      {1280, 720, 200, 0.25f},
      {1280, 720, 5000, 1},      // clamped at the right end
      {1280, 720, -300, 0},      // already at the left end
      {2400, 1080, 375, 0.25f},  // x1.875: 375 px are 200 units
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screenW << " drag " << c.dragPx);
    Screen::SetSize(c.screenW, c.screenH);
    scroll->SetHorizontalNormalizedPosition(0);
    const Vector2 from = scroll->GetComponent<RectTransform>()->screenRect().center();
    DragFrom(engine(), from, from - Vector2{c.dragPx, 0});
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.position, 1e-4f);
    EXPECT_EQ(Clicked(), "");  // a drag is not a tap
  }
}

TEST_F(UiScroll, ButtonsMoveWithTheContentAndStayTappable) {
  GameObject* l4 = Find("Canvas/Scroll/Content/L4");
  ASSERT_NE(l4, nullptr);
  const float before = CenterOf(*l4).x;
  DragFrom(engine(), {800, 360}, {600, 360});
  EXPECT_FLOAT_EQ(CenterOf(*l4).x, before - 200);
  EXPECT_TRUE(TapObject(engine(), "Canvas/Scroll/Content/L4"));
  EXPECT_EQ(Clicked(), "L4");
}

TEST_F(UiScroll, VerticalDragOfAHorizontalViewChangesNothing) {
  DragFrom(engine(), {640, 360}, {640, 200});
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(ContentLeft(), 440);
}

TEST_F(UiScroll, ContentNoWiderThanTheViewStays) {
  content->sizeDelta = {300, 100};
  DragFrom(engine(), {600, 360}, {400, 360});
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  EXPECT_FLOAT_EQ(ContentLeft(), 440);
}

TEST_F(UiScroll, ViewWithoutContentKeepsItsPositionField) {
  scroll->content.Reset();
  DragFrom(engine(), {600, 360}, {400, 360});
  scroll->SetHorizontalNormalizedPosition(0.4f);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.4f);
}

}  // namespace
}  // namespace prowl
