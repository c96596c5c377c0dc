#pragma once
// UI widgets: components on scene objects, each laid out on a RectTransform
// inside a Canvas that scales a reference resolution to the screen. The UI
// system keeps the draw order (the renderer reads it), hit-tests pointer
// taps and drags scroll views; headless and on the desktop it is the same
// model, so tests tap by screen position.
//
// Screen space: pixels, origin at the bottom-left of the window, x right,
// y up.
//
// Taps: a finger pressed and released no more than 10 px apart. The hit is
// the top-most raycast target under the point (its object active, the
// graphic enabled, on a RectTransform, under no enabled CanvasGroup at
// alpha 0 or with blocksRaycasts off); the Button on the hit object or the
// nearest above it takes the tap and clicks on the release if the release
// hits it too (Button::Click's rules). A finger that travels further drags
// the ScrollRect it was pressed in, if any, and clicks nothing. A finger
// pressed on a Slider (interactable, groups allowing) sets its value by
// its position across the slider's rectangle, left to right, as it moves.
//
// Content fields (names as written in content):
//   RectTransform anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta
//   Canvas      referenceResolution, matchWidthOrHeight, sortingOrder
//   Text        text, font (a font of assets.json), fontSize, alignment, color,
//               raycastTarget
//   Image       fillAmount, color, sprite (a sprite of assets.json), raycastTarget
//   RawImage    texture, color (a texture of assets.json), raycastTarget
//   Slider      minValue, maxValue, value, wholeNumbers, interactable,
//               onValueChanged, fillImage
//   Button      interactable, onClick
//   CanvasGroup alpha, interactable, blocksRaycasts
//   ScrollRect  horizontalNormalizedPosition, verticalNormalizedPosition,
//               content, viewport, horizontal, vertical
//
// Main thread only: other threads reach the engine through platform/mainthread.h.
#include <cstdint>
#include <string>

#include "platform/engine.h"
#include "platform/math.h"

namespace prowl {

class Registry;
void RegisterUiTypes(Registry& registry);

// An axis-aligned rectangle: x, y is its bottom-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  Vector2 size() const { return {width, height}; }
  // Edges included, so a tap on the shared edge of two buttons hits one.
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The window (or the headless screen, 1280 x 720 unless set).
namespace Screen {
int width();
int height();
// Set by the backend when the window changes size, or by a test. Sizes
// below 1 pixel are raised to 1.
void SetSize(int width, int height);
}  // namespace Screen

class Canvas;

// A widget's rectangle, relative to the rectangle of the nearest ancestor
// with a RectTransform (the canvas's, at the root). The anchors are
// fractions of the parent rectangle; where they coincide, sizeDelta is the
// size; where they spread, the size is the anchored span plus sizeDelta.
// anchoredPosition places the pivot relative to the anchors' reference
// point (the anchors blended by the pivot). Units are canvas units: pixels
// of the reference resolution.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // The rectangle in canvas units, with the canvas's bottom-left at 0, 0.
  // A canvas's own object covers the whole canvas whatever its fields say.
  Rect canvasRect() const;
  // The rectangle in screen pixels (canvasRect times the scale factor).
  Rect screenRect() const;
  // The root canvas this widget lays out in; nullptr outside any canvas
  // (such a widget lays out against the screen at scale 1).
  Canvas* canvas() const;
};

// The root of a UI: its object covers the screen, and its widgets are laid
// out in reference pixels scaled to the screen. A canvas below another one
// lays out and draws as a part of the outer one.
class Canvas : public Component {
 public:
  Vector2 referenceResolution{1280, 720};
  // 0 = scale by width, 1 = by height, between: blended logarithmically.
  float matchWidthOrHeight = 0;
  // Higher draws over lower; equal ones draw in load order.
  int sortingOrder = 0;

  // Screen pixels per canvas unit (1 for a degenerate reference).
  float scaleFactor() const;
  // The canvas rectangle in canvas units (the screen divided by the scale).
  Vector2 size() const;
  // Load order among canvases (set when first woken).
  uint64_t loadOrder() const { return loadOrder_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t loadOrder_ = 0;
};

// The root canvas above (or on) an object; nullptr when none.
Canvas* RootCanvasOf(const GameObject& object);

// Something the renderer draws, tinted by color, on the RectTransform of
// its object (without one it has no place on screen and takes no taps). A
// raycast target takes taps (and so blocks what lies below), even when
// fully transparent in its own colour.
class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;
  // Sets color.a (ops "SetAlpha").
  void SetAlpha(float alpha) { color.a = alpha; }

  // Enabled graphics on active objects are in the UI system's draw order.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  Graphic() = default;

 private:
  friend class UiSystem;
  size_t drawSlot_ = static_cast<size_t>(-1);
};

// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A line or block of text; may hold rich-text tags (<b>, <color=...>),
// which are not measured. Lines break at '\n' only. Not a raycast target
// unless content says so, so a label never hides its button.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  // A font asset name; its metrics are those the window draws with.
  std::string font = "DejaVuSans";
  // In canvas units.
  int fontSize = 24;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  void SetText(const std::string& value) { text = value; }
  // The size of the text at fontSize, in canvas units.
  float preferredWidth() const;
  float preferredHeight() const;
};

// A sprite, optionally filled partially (health bars, timers).
class Image : public Graphic {
 public:
  std::string sprite;
  // 0..1; values outside are clamped.
  float fillAmount() const { return Mathf::Clamp01(fillAmount_); }
  void SetFillAmount(float amount);

 private:
  friend void RegisterUiTypes(Registry&);
  float fillAmount_ = 1;
};

// A texture drawn as is (render targets, the minimap).
class RawImage : public Graphic {
 public:
  std::string texture;
};

// Groups a subtree: its alpha multiplies every graphic below it, and a
// group that is not interactable disables every control below it.
class CanvasGroup : public Component {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;
  // 0..1; values outside are clamped.
  float alpha() const { return Mathf::Clamp01(alpha_); }
  void SetAlpha(float alpha);
  void SetInteractable(bool value) { interactable = value; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterUiTypes(Registry&);
  float alpha_ = 1;
};

// False when an enabled CanvasGroup on the control's object or above it is
// not interactable.
bool GroupsAllowInteraction(const Component& control);
// Product of the alphas of the CanvasGroups on the object and above it.
float GroupAlpha(const Component& widget);

// A value between minValue and maxValue, optionally whole numbers only.
// Every change of the value (from SetValue, from a new range, from a finger)
// fires onValueChanged once; setting the same value again fires nothing.
class Slider : public Component {
 public:
  bool interactable = true;
  Event onValueChanged;
  // Its fillAmount follows normalizedValue() when set.
  Ref<Image> fillImage;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  float value() const { return value_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // (value - min) / (max - min); 0 when max == min.
  float normalizedValue() const;

  // Clamps to [min, max] (max may be below min: the range is then empty and
  // the value sits at min), rounds when wholeNumbers.
  void SetValue(float v);
  // As SetValue, without firing onValueChanged.
  void SetValueWithoutNotify(float v);
  void SetNormalizedValue(float t);
  // A new range re-clamps the value.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool whole);
  // Re-applies the range to the value loaded from content.
  void Awake() override;

 private:
  friend void RegisterUiTypes(Registry&);
  void Apply(float v, bool notify);
  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
};

// A tap target. onClick holds both code listeners and content bindings.
class Button : public Component {
 public:
  bool interactable = true;
  Event onClick;
  void SetInteractable(bool value) { interactable = value; }
  // What a tap does: invokes onClick once when the button is interactable
  // (and no CanvasGroup above forbids it), its object is active in the
  // hierarchy and the component enabled. Returns whether it fired.
  bool Click();
  // The op "Click" (content can chain buttons).
  void ClickOp() { Click(); }
};

// A scrolling view; positions are 0..1 (0 = left / bottom), clamped. The
// content rectangle slides inside the viewport (this object's rectangle
// unless set): position 0 puts the content's left edge on the viewport's,
// 1 its right edge on the viewport's right. A pointer drag that starts on a
// widget inside the view moves the content with the finger along the
// enabled axes; content no wider than the viewport does not move.
class ScrollRect : public Component {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;

  float horizontalNormalizedPosition() const { return Mathf::Clamp01(horizontal_); }
  float verticalNormalizedPosition() const { return Mathf::Clamp01(vertical_); }
  void SetHorizontalNormalizedPosition(float p);
  void SetVerticalNormalizedPosition(float p);
  // Moves the content by a pointer movement in screen pixels.
  void DragBy(Vector2 screenDelta);
  // Puts the content where the positions say (after a layout change).
  void ApplyPositions();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterUiTypes(Registry&);
  // The hidden part of the content along each axis, in canvas units.
  Vector2 HiddenLength() const;
  RectTransform* ViewRect() const;
  float horizontal_ = 0;
  float vertical_ = 1;
};

}  // namespace prowl
