// Slider ranges and change events, button taps, group alpha and the draw
// list a renderer gets.
#include <cmath>
#include <limits>
#include <memory>

#include "engine/ui/UiSystem.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

// Works on widgets through their methods and registered names, not by screen position, so most
// objects here have neither a canvas nor a rectangle set up.
class UiWidgets : public test::EngineTest {
 protected:
  template <class T>
  T* Make(const std::string& name, Transform* parent = nullptr) {
    return CreateGameObject(name, parent)->AddComponent<T>();
  }
};

// `set` is the value asked for; `value` and `normalized` are what the slider must then report.
struct SliderCase {
  float min, max;
  bool whole;
  float set;
  float value, normalized;
};

TEST_F(UiWidgets, SliderClampsRoundsAndNormalises) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const SliderCase cases[] = {
      {0, 10, false, 2.5f, 2.5f, 0.25f},  // in range
      {0, 10, false, -3, 0, 0},           // below min
      {0, 10, false, 42, 10, 1},          // above max
      {0, 10, true, 2.4f, 2, 0.2f},       // whole numbers round down
      {0, 10, true, 2.6f, 3, 0.3f},       // and up
      {0, 10, true, 11.7f, 10, 1},        // clamped, then whole
      {-5, 5, false, 0, 0, 0.5f},         // negative range
      {3, 3, false, 7, 3, 0},             // empty range: min, normalised 0
      {5, 1, false, 3, 5, 0},             // inverted range sits at min
      {0, 10, false, nan, 0, 0},          // NaN reads as min
  };
  for (const SliderCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "min " << c.min << " max " << c.max << " whole " << c.whole << " set "
                                    << c.set);
    Slider* s = Make<Slider>("s");
    // The range and the rounding are in place before the value is set, so the result depends on
    // the row and not on clamping against the starting range. For -5 to 5, a value of 0 normalises
    // to 5 / 10 = 0.5.
    s->SetMaxValue(c.max);
    s->SetMinValue(c.min);
    s->SetWholeNumbers(c.whole);
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.value);
    EXPECT_FLOAT_EQ(s->normalizedValue(), c.normalized);
  }
}

TEST_F(UiWidgets, SliderFiresOncePerChangeWithTheNewValue) {
  Slider* s = Make<Slider>("s");
  s->SetMaxValue(10);
  std::vector<float> seen;
  // The listener gets no argument and reads the slider, so the new value has to be stored before
  // the event fires.
  s->onValueChanged.AddListener([&] { seen.push_back(s->value()); });

  s->SetValue(4);
  s->SetValue(4);   // same value: no event
  s->SetValue(12);  // clamped to 10
  s->SetValue(15);  // still 10: no event
  // Moves the value from 10 to 1 in silence, which leaves something for the smaller maximum to cut
  // back.
  s->SetValueWithoutNotify(1);
  s->SetMaxValue(0.5f);  // re-clamps 1 -> 0.5
  s->SetMinValue(0.2f);  // 0.5 stays
  // Three events: 4, then 12 held at 10, then the change of range that pulls 1 down to 0.5. A
  // range change counts as a change of value only when it moves the value.
  EXPECT_EQ(seen, (std::vector<float>{4, 10, 0.5f}));
  EXPECT_FLOAT_EQ(s->value(), 0.5f);
}

TEST_F(UiWidgets, SliderFillImageFollowsNormalisedValue) {
  Slider* s = Make<Slider>("s");
  Image* fill = Make<Image>("fill", &s->transform());
  s->fillImage = fill;
  s->SetMaxValue(4);
  s->SetValue(1);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
  // The value stays at 1, but its place in the range drops from 1 / 4 to 0 / 3, so the fill must
  // be refreshed on a range change as well.
  s->SetMinValue(1);  // value 1 is now the bottom
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
}

// Calls Click() directly, which applies the same conditions as a tap and returns whether the click
// went through. Each pass builds a new group and button and blocks it in one way only, so every
// condition is shown to be enough by itself.
TEST_F(UiWidgets, ButtonClickNeedsInteractableActiveEnabledAndOpenGroups) {
  enum class Block { None, NotInteractable, ObjectInactive, ParentInactive, Disabled, GroupLocked };
  for (Block block : {Block::None, Block::NotInteractable, Block::ObjectInactive, Block::ParentInactive,
                      Block::Disabled, Block::GroupLocked}) {
    // The number in a failure message is the position in the enum, from 0 for None to 5 for
    // GroupLocked.
    SCOPED_TRACE(static_cast<int>(block));
    CanvasGroup* group = Make<CanvasGroup>("panel");
    Button* b = Make<Button>("button", &group->transform());
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    switch (block) {
      case Block::None: break;
      case Block::NotInteractable: b->interactable = false; break;
      case Block::ObjectInactive: b->gameObject().SetActive(false); break;
      case Block::ParentInactive: group->gameObject().SetActive(false); break;
      case Block::Disabled: b->SetEnabled(false); break;
      case Block::GroupLocked: group->interactable = false; break;
    }
    const bool expected = block == Block::None;
    EXPECT_EQ(b->Click(), expected);
    // The return value and the listener have to agree: a refused click must not reach the
    // handlers.
    EXPECT_EQ(clicks, expected ? 1 : 0);
  }
}

TEST_F(UiWidgets, ContentOpsReachTheWidgets) {
  Button* b = Make<Button>("b");
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  // Operations are looked up by name, as a string. Click takes no argument, while the others get
  // an OpArg whose `kind` tells which of its members holds the value.
  EXPECT_TRUE(CallOperation(*b, "Click"));
  EXPECT_EQ(clicks, 1);

  Slider* s = Make<Slider>("s");
  OpArg half;
  half.kind = OpArg::Kind::Float;
  half.f = 0.5f;
  EXPECT_TRUE(CallOperation(*s, "SetValue", half));
  EXPECT_FLOAT_EQ(s->value(), 0.5f);

  Text* t = Make<Text>("t");
  OpArg words;
  words.kind = OpArg::Kind::String;
  words.s = "Hunt";
  EXPECT_TRUE(CallOperation(*t, "SetText", words));
  EXPECT_EQ(t->text, "Hunt");

  CanvasGroup* g = Make<CanvasGroup>("g");
  // Reuses the float argument. A call by name must be clamped like a direct one, so 3 becomes an
  // alpha of 1.
  half.f = 3;  // clamped
  EXPECT_TRUE(CallOperation(*g, "SetAlpha", half));
  EXPECT_FLOAT_EQ(g->alpha(), 1.0f);
}

// Checks that each name can be found in the registry, not the type or value behind it. Renaming a
// registered field breaks this test even when the C++ code still compiles.
TEST_F(UiWidgets, ContentFieldNamesAreRegistered) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
      {"Canvas", {"referenceResolution", "matchWidthOrHeight", "sortingOrder"}},
      {"Text", {"text", "color", "font", "fontSize", "alignment", "raycastTarget"}},
      {"Image", {"fillAmount", "color", "sprite", "raycastTarget"}},
      {"RawImage", {"texture", "color", "raycastTarget"}},
      {"Slider", {"minValue", "maxValue", "value", "wholeNumbers", "interactable", "onValueChanged", "fillImage"}},
      {"Button", {"interactable", "onClick"}},
      {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts"}},
      {"ScrollRect", {"horizontalNormalizedPosition", "verticalNormalizedPosition", "content", "viewport",
                      "horizontal", "vertical"}},
  };
  for (const auto& [type, fields] : expected) {
    const TypeInfo* info = engine().registry().Find(type);
    // Stops the test on an unknown type, because `info` is dereferenced in the next line. A
    // missing field is only reported, so one run lists them all for the types it reaches.
    ASSERT_NE(info, nullptr) << type;
    for (const std::string& f : fields) EXPECT_NE(info->FindField(f), nullptr) << type << "." << f;
  }
}

// A backend that keeps what it was asked to draw.
struct RecordingBackend : UiBackend {
  // Points at the test's own vector, because the UI system takes ownership of the backend.
  std::vector<UiDrawItem>* out;
  explicit RecordingBackend(std::vector<UiDrawItem>* o) : out(o) {}
  void Draw(const std::vector<UiDrawItem>& items) override { *out = items; }
};

TEST_F(UiWidgets, RendererGetsVisibleGraphicsWithGroupAlpha) {
  std::vector<UiDrawItem> drawn;
  engine().GetSystem<UiSystem>().SetBackend(std::make_unique<RecordingBackend>(&drawn));

  CanvasGroup* outer = Make<CanvasGroup>("outer");
  outer->SetAlpha(0.5f);
  // Nested groups multiply: 0.5 * 0.5 = 0.25, times the image's own 0.8 gives the 0.2 expected at
  // the end.
  CanvasGroup* inner = Make<CanvasGroup>("inner", &outer->transform());
  inner->SetAlpha(0.5f);
  Image* shown = Make<Image>("shown", &inner->transform());
  shown->color.a = 0.8f;
  Text* hidden = Make<Text>("hidden", &inner->transform());
  // The other three graphics are each left out for a different reason: an inactive object, a
  // colour alpha of 0 and a disabled component.
  hidden->gameObject().SetActive(false);
  Text* clear = Make<Text>("clear");
  clear->SetAlpha(0);
  RawImage* off = Make<RawImage>("off");
  off->SetEnabled(false);

  // The backend is handed its list during a frame, so `drawn` is empty until this tick.
  engine().Tick(0.1f);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].graphic, shown);
  EXPECT_FLOAT_EQ(drawn[0].alpha, 0.8f * 0.25f);
}

}  // namespace
}  // namespace prowl
