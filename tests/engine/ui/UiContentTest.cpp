// UI fields as content writes them, and a content button tapped by its
// position.
#include "engine/content/ContentLoader.h"
#include "engine/input/InputSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTap.h"
#include "platform/ui.h"

namespace prowl {
namespace {

class UiContent : public test::EngineTest {
 protected:
  // The macro has to expand to a string literal, because the path is formed by joining adjacent
  // literals.
  std::filesystem::path ContentDir() const override { return PROWL_FIXTURES_DIR "/ui"; }
};

TEST_F(UiContent, FieldsLoadAndTheButtonTapsThroughItsBinding) {
  // A failed load must stop the test here, since the lookups below use the results of Find without
  // a null check.
  ASSERT_TRUE(ContentLoader::Current().LoadScene("Menu").ok);
  Canvas* canvas = Find("Canvas")->GetComponent<Canvas>();
  EXPECT_EQ(canvas->referenceResolution, (Vector2{1920, 1080}));
  EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, 1);
  EXPECT_EQ(canvas->sortingOrder, 3);

  GameObject* play = Find("Canvas/Play");
  const RectTransform* rt = play->GetComponent<RectTransform>();
  EXPECT_EQ(rt->anchorMin, (Vector2{1, 0}));
  EXPECT_EQ(rt->sizeDelta, (Vector2{300, 120}));
  // 1280 x 720 by height: 720 / 1080 of the reference.
  const float k = 720.0f / 1080.0f;
  // With matchWidthOrHeight at 1 only the height sets the scale, so k is 2/3. The 40 unit margin
  // becomes about 26.67 pixels, which puts the right edge near 1253.33, and the 300 unit width
  // becomes 200 pixels.
  const Rect r = rt->screenRect();
  EXPECT_NEAR(r.xMax(), 1280 - 40 * k, 1e-3f);
  EXPECT_NEAR(r.y, 40 * k, 1e-3f);
  EXPECT_NEAR(r.width, 300 * k, 1e-3f);

  const Text* label = Find("Canvas/Play/Label")->GetComponent<Text>();
  EXPECT_EQ(label->font, "DejaVuSans");
  EXPECT_EQ(label->fontSize, 40);
  EXPECT_EQ(label->alignment, TextAnchor::UpperLeft);
  EXPECT_FALSE(label->raycastTarget);
  EXPECT_FALSE(Find("Canvas/Splash")->GetComponent<Image>()->raycastTarget);

  const ScrollRect* scroll = Find("Canvas/Scroll")->GetComponent<ScrollRect>();
  EXPECT_EQ(scroll->content.Get(), Find("Canvas/Scroll/Content")->GetComponent<RectTransform>());
  EXPECT_FALSE(scroll->vertical);
  // Position 0.5 of 800 hidden units: the content starts 400 left of the view.
  EXPECT_NEAR(scroll->content->canvasRect().x - scroll->GetComponent<RectTransform>()->canvasRect().x, -400, 1e-3f);

  // The tap comes last because it hides Splash, and Find then returns null for it; the raycast
  // check on Splash above would have nothing to read.
  EXPECT_TRUE(TapObject(engine(), "Canvas/Play"));
  EXPECT_EQ(Find("Canvas/Splash"), nullptr);  // the click's binding hid it
}

TEST_F(UiContent, ClickThatReloadsTheSceneLeavesOtherFingersSafe) {
  ASSERT_TRUE(ContentLoader::Current().LoadScene("Menu").ok);
  int loads = 0;
  // The button is looked up on every call because a load replaces it, and a listener added in code
  // is lost with the old one.
  auto bind = [&] {
    Find("Canvas/Play")->GetComponent<Button>()->onClick.AddListener([&] {
      ++loads;
      ASSERT_TRUE(ContentLoader::Current().LoadScene("Menu").ok);
    });
  };
  bind();
  const Vector2 at = CenterOf(*Find("Canvas/Play"));
  InputSystem& input = engine().GetSystem<InputSystem>();
  // Both fingers press the same button, four pixels apart and under different pointer ids, so each
  // holds its own press when the scene changes.
  input.PointerDown(1, at);
  input.PointerDown(2, at + Vector2{4, 0});
  engine().Tick(kTapFrameDt);
  // Both releases are queued for one tick. The first click reloads the scene from inside its own
  // listener, so the second release is handled while its pressed object no longer exists.
  input.PointerUp(1, at);
  input.PointerUp(2, at + Vector2{4, 0});
  engine().Tick(kTapFrameDt);
  // The second release found its button gone with the old scene.
  EXPECT_EQ(loads, 1);
  engine().Tick(kTapFrameDt);
  // The new scene's button works.
  bind();
  EXPECT_TRUE(TapObject(engine(), "Canvas/Play"));
  EXPECT_EQ(loads, 2);
}

TEST_F(UiContent, BadUiFieldsFailAtLoadNamingTheField) {
  struct Case {
    const char* scene;
    const char* message;
  };
  // Each message gives the scene file, then the path inside its JSON: first object, first
  // component, the field by name, and last what was wrong with the value.
  const Case cases[] = {
      {"BadAlignment",
       "scenes/BadAlignment.json: /objects/0/components/0/fields/alignment: unknown value \"Middle\" for TextAnchor"},
      {"BadSize", "scenes/BadSize.json: /objects/0/components/0/fields/sizeDelta: expected a list of 2 numbers"},
      {"BadScrollContent",
       "scenes/BadScrollContent.json: /objects/0/components/0/fields/content: expected an object with a "
       "RectTransform component"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    LoadResult r = ContentLoader::Current().LoadScene(c.scene);
    EXPECT_FALSE(r.ok);
    // The message is searched for within the error, so text around it does not matter, but the
    // file, path and reason must appear word for word.
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace prowl
