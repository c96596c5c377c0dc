#pragma once
// UI widgets: plain components on scene objects. Layout and drawing belong
// to the renderer, which enumerates the widgets (Graphic is the base of
// everything that draws); headless, they are state the game reads and sets.
//
// Content fields (names as written in content):
//   Text        text, color
//   Image       fillAmount, color, sprite (a sprite of assets.json)
//   RawImage    texture, color (a texture of assets.json)
//   Slider      minValue, maxValue, value, wholeNumbers, interactable,
//               onValueChanged, fillImage
//   Button      interactable, onClick
//   CanvasGroup alpha, interactable, blocksRaycasts
//   ScrollRect  horizontalNormalizedPosition, verticalNormalizedPosition
#include <string>

#include "platform/engine.h"
#include "platform/math.h"

namespace prowl {

class Registry;
void RegisterUiTypes(Registry& registry);

// Something the renderer draws, tinted by color.
class Graphic : public Component {
 public:
  Color color;
  // Sets color.a (ops "SetAlpha").
  void SetAlpha(float alpha) { color.a = alpha; }

 protected:
  Graphic() = default;
};

// A line or block of text; may hold rich-text tags (<b>, <color=...>).
class Text : public Graphic {
 public:
  std::string text;
  void SetText(const std::string& value) { text = value; }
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
// Every change of the value (from SetValue, from a new range, from a tap)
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

// A scrolling view; positions are 0..1 (0 = left / bottom), clamped.
class ScrollRect : public Component {
 public:
  float horizontalNormalizedPosition() const { return Mathf::Clamp01(horizontal_); }
  float verticalNormalizedPosition() const { return Mathf::Clamp01(vertical_); }
  void SetHorizontalNormalizedPosition(float p);
  void SetVerticalNormalizedPosition(float p);

 private:
  friend void RegisterUiTypes(Registry&);
  float horizontal_ = 0;
  float vertical_ = 1;
};

}  // namespace prowl
