// Rectangles from anchors, pivot and offsets; canvas scaling; the draw
// order the renderer reads and how it follows changes in the hierarchy.
#include <cmath>
#include <memory>

#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestScene.h"

namespace prowl {
namespace {

using UiLayout = UiTest;

// Compares side by side, so a failure names the side that is off, and with a small tolerance,
// because scaled rectangles carry float rounding.
void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.width, want.width, 1e-3f);
  EXPECT_NEAR(got.height, want.height, 1e-3f);
}

// The size is the span between the anchors plus `size`, and the pivot is the point of the
// rectangle that lands on anchor plus `pos`. For the quarter span, 0.5 * 400 + 10 = 210 wide
// around x 300 gives a left edge of 195. For the upper-right case, the anchor at 500, 250 less 10
// and 5, then less the 50 x 20 size, gives 440, 225.
TEST_F(UiLayout, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Rect want;  // in a 400 x 200 parent whose corner is at 100, 50
  };
  const Case cases[] = {
      {"defaults: centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {250, 100, 100, 100}},
      {"offset from the centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, -20}, {100, 100}, {280, 80, 100, 100}},
      {"lower-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {50, 20}, {110, 55, 50, 20}},
      {"upper-right anchor and pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {50, 20}, {440, 225, 50, 20}},
      {"pivot at a corner of a centred anchor", {.5f, .5f}, {.5f, .5f}, {1, 0}, {0, 0}, {60, 40}, {240, 150, 60, 40}},
      {"stretched to fill", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
      {"stretched with 20 margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}, {120, 70, 360, 160}},
      {"stretched across, fixed height at the top", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 30}, {100, 210, 400, 30}},
      {"stretched along a quarter span", {.25f, .5f}, {.75f, .5f}, {.5f, .5f}, {0, 0}, {10, 40}, {195, 130, 210, 40}},
  };
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* parent = MakeRect("Parent", *canvas, {0, 0}, {400, 200}, {0, 0});
  // With anchor and pivot both at the lower-left, `anchoredPosition` is simply the parent's
  // corner, which keeps the expected numbers easy to work out.
  parent->pivot = {0, 0};
  parent->anchoredPosition = {100, 50};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = MakeRect("Child", *parent, c.pos, c.size);
    // The anchors are rewritten after MakeRect has set position and size, so the rectangle must be
    // worked out from the fields as they stand. Earlier children stay in the parent and have no
    // effect on later ones.
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    ExpectRect(rt->canvasRect(), c.want);
    ExpectRect(rt->screenRect(), c.want);  // reference size: scale 1
  }
}

// The width ratio is 2400 / 1280 = 1.875 and the height ratio 1080 / 720 = 1.5. `match` blends
// them as a geometric mean, so 0.5 gives sqrt(1.875 * 1.5), about 1.677, and not the plain
// average. A reference side of zero or less falls back to scale 1.
TEST_F(UiLayout, CanvasScalesTheReferenceToTheScreen) {
  struct Case {
    int w, h;
    Vector2 reference;
    float match;
    float scale;
  };
  const Case cases[] = {
      {1280, 720, {1280, 720}, 0, 1},
      {2400, 1080, {1280, 720}, 0, 1.875f},
      {2400, 1080, {1280, 720}, 1, 1.5f},
      {2400, 1080, {1280, 720}, 0.5f, std::sqrt(1.875f * 1.5f)},
      {640, 360, {1280, 720}, 0.3f, 0.5f},
      {1280, 720, {1280, 720}, 7, 1},          // match clamped
      {2400, 1080, {1280, 720}, -1, 1.875f},   // match clamped to width
      {2400, 1080, {0, 720}, 0, 1},            // degenerate reference
      {2400, 1080, {1280, -5}, 1, 1},
  };
  // A single canvas serves all the rows, so the scale has to follow each change of screen size and
  // fields.
  Canvas* canvas = MakeCanvas("Canvas");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
    Screen::SetSize(c.w, c.h);
    canvas->referenceResolution = c.reference;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    // The canvas size is in reference units: 2400 pixels at 1.875 are 1280 units, and multiplying
    // back must give the screen width.
    EXPECT_NEAR(canvas->size().x * c.scale, static_cast<float>(c.w), 1e-2f);
    // The canvas's own object covers the screen.
    ExpectRect(canvas->GetComponent<RectTransform>()->screenRect(),
               {0, 0, static_cast<float>(c.w), static_cast<float>(c.h)});
  }
}

TEST_F(UiLayout, WidgetsScaleWithTheCanvas) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* corner = MakeRect("Corner", *canvas, {-20, 20}, {200, 100}, {1, 0});
  corner->pivot = {1, 0};
  RectTransform* bar = MakeRect("Bar", *canvas, {0, 0}, {0, 80}, {0, 1});
  // Only the maximum anchor moves, so the bar spans the full width with a size of 0 across and
  // keeps its height of 80 units.
  bar->anchorMax = {1, 1};
  bar->pivot = {0.5f, 1};

  ExpectRect(corner->screenRect(), {1060, 20, 200, 100});
  Screen::SetSize(2400, 1080);  // x1.875 by width
  // Offsets scale along with sizes: 20 margin plus 200 width is 220 units from the right edge, or
  // 412.5 pixels.
  ExpectRect(corner->screenRect(), {2400 - 220 * 1.875f, 20 * 1.875f, 375, 187.5f});
  ExpectRect(bar->screenRect(), {0, 1080 - 150, 2400, 150});
  canvas->matchWidthOrHeight = 1;  // x1.5
  ExpectRect(corner->screenRect(), {2400 - 330, 30, 300, 150});
  ExpectRect(bar->screenRect(), {0, 1080 - 120, 2400, 120});
}

TEST_F(UiLayout, ObjectsWithoutARectangleAreSeeThrough) {
  // A plain object between two widgets: the child lays out in the canvas.
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* group = CreateGameObject("Group", &canvas->transform());
  // The CanvasGroup is there to give MakeRect a component to hang the child on. The group object
  // has no RectTransform, so the child's corner anchor resolves against the canvas.
  RectTransform* inner = MakeRect("Inner", *group->AddComponent<CanvasGroup>(), {0, 0}, {10, 10}, {0, 0});
  inner->pivot = {0, 0};
  ExpectRect(inner->screenRect(), {0, 0, 10, 10});
  // Outside any canvas a rectangle lays out on the screen at scale 1.
  Screen::SetSize(2000, 1000);
  RectTransform* loose = CreateGameObject("Loose")->AddComponent<RectTransform>();
  // An untouched RectTransform is 100 x 100 and centred, so on 2000 x 1000 its corner is at 950,
  // 450.
  ExpectRect(loose->screenRect(), {950, 450, 100, 100});
  EXPECT_EQ(loose->canvas(), nullptr);
}

TEST_F(UiLayout, ScreenSizeHasAFloorOfOnePixel) {
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  Screen::SetSize(0, -4);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
  // A canvas built on the smallest screen must still get a usable scale, since layout multiplies
  // by it.
  EXPECT_TRUE(std::isfinite(MakeCanvas("Canvas")->scaleFactor()));
}

class UiDrawOrder : public UiTest {
 protected:
  // Asks the UI system for its draw order afresh on each call and joins the object names, back to
  // front. An object with two graphics is listed twice.
  std::string Order() {
    std::string out;
    for (const Graphic* g : engine().GetSystem<UiSystem>().drawOrder())
      out += (out.empty() ? "" : " ") + g->gameObject().name();
    return out;
  }
  Image* Img(const std::string& name, Component& parent) {
    return MakeRect(name, parent, {0, 0}, {10, 10})->gameObject().AddComponent<Image>();
  }
};

TEST_F(UiDrawOrder, HierarchyOrderFollowsChanges) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* a = Img("A", *canvas);
  Img("A1", *a);
  Image* b = Img("B", *canvas);
  Img("C", *canvas);
  EXPECT_EQ(Order(), "A A1 B C");

  // Switching an object off takes its children with it, so A1 goes as well.
  a->gameObject().SetActive(false);
  EXPECT_EQ(Order(), "B C");
  a->gameObject().SetActive(true);  // back in its place, not at the end
  EXPECT_EQ(Order(), "A A1 B C");

  a->transform().SetParent(&b->transform());
  EXPECT_EQ(Order(), "B A A1 C");

  // Disabling the component hides only B's own image. The object stays active, so its children A
  // and A1 are still drawn.
  b->SetEnabled(false);
  EXPECT_EQ(Order(), "A A1 C");
  b->SetEnabled(true);
  Destroy(&b->gameObject());
  engine().Tick(0);
  // A and A1 were moved under B, so they are destroyed with it.
  EXPECT_EQ(Order(), "C");

  // Two graphics on one object draw in component order, before children.
  Image* d = Img("D", *canvas);
  d->gameObject().AddComponent<Text>();
  Img("D1", *d);
  EXPECT_EQ(Order(), "C D D D1");
}

// Graphics with no canvas sort as if at order 0, where Loose comes first because its root was made
// first. Top is made before the others but draws last, since its order is 2.
TEST_F(UiDrawOrder, CanvasesOrderTheirWholeSubtrees) {
  Img("Loose", *CreateGameObject("Root")->AddComponent<RectTransform>());
  Canvas* top = MakeCanvas("Top", 2);
  Img("T", *top);
  Canvas* first = MakeCanvas("First");
  Img("F", *first);
  Canvas* second = MakeCanvas("Second");
  Img("S", *second);
  // A canvas inside another draws as part of the outer one.
  Canvas* nested = MakeCanvas("Nested", 99);
  // Once under First, the nested canvas's own order of 99 no longer counts: N comes right after F
  // and before S.
  nested->transform().SetParent(&first->transform());
  Img("N", *nested);
  EXPECT_EQ(Order(), "Loose F N S T");

  top->sortingOrder = -1;
  EXPECT_EQ(Order(), "T Loose F N S");
  second->SetEnabled(false);
  EXPECT_EQ(Order(), "T Loose F N");
}

// A backend that keeps what it was asked to draw.
struct RecordingBackend : UiBackend {
  // Belongs to the test, which still needs the result after the backend itself has been handed
  // over to the UI system. Each Draw replaces the previous frame's list.
  std::vector<UiDrawItem>* out;
  explicit RecordingBackend(std::vector<UiDrawItem>* o) : out(o) {}
  void Draw(const std::vector<UiDrawItem>& items) override { *out = items; }
};

TEST_F(UiDrawOrder, RendererGetsScreenRectanglesAndScale) {
  std::vector<UiDrawItem> drawn;
  engine().GetSystem<UiSystem>().SetBackend(std::make_unique<RecordingBackend>(&drawn));
  Screen::SetSize(2400, 1080);
  Canvas* canvas = MakeCanvas("Canvas");
  Image* img = Img("A", *canvas);
  Text* label = MakeRect("Label", *canvas, {0, 0}, {200, 50})->gameObject().AddComponent<Text>();
  label->text = "Play";
  engine().Tick(0.1f);
  // Asserted, not just expected, because the lines below index into the list.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].graphic, img);
  EXPECT_EQ(drawn[0].canvas, canvas);
  EXPECT_FLOAT_EQ(drawn[0].scale, 1.875f);
  ExpectRect(drawn[0].rect, img->GetComponent<RectTransform>()->screenRect());
  // The 200 x 50 label becomes 375 x 93.75 at 1.875, and half of that is taken off the screen
  // centre at 1200, 540.
  ExpectRect(drawn[1].rect, {1200 - 187.5f, 540 - 46.875f, 375, 93.75f});
}

}  // namespace
}  // namespace prowl
