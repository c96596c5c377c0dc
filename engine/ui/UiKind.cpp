/*
 * Describes the UI components to the registry by name, with their data fields, asset references
 * and callable operations, and then adds the system that runs them. Fields are bound through
 * member pointers and operations through member functions, so each string is independent of the
 * C++ name behind it. The type descriptions need only a registry; RegisterUiKind supplies the
 * engine's own and installs UiSystem after them.
 */
#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace prowl {

void RegisterUiTypes(Registry& r) {
  // These pairs give names to values but do not set the numbering. TextMetrics::Layout derives row
  // and column from the integer value, so a change to the enum's order must be carried through
  // there as well.
  r.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                    {"UpperCenter", TextAnchor::UpperCenter},
                                    {"UpperRight", TextAnchor::UpperRight},
                                    {"MiddleLeft", TextAnchor::MiddleLeft},
                                    {"MiddleCenter", TextAnchor::MiddleCenter},
                                    {"MiddleRight", TextAnchor::MiddleRight},
                                    {"LowerLeft", TextAnchor::LowerLeft},
                                    {"LowerCenter", TextAnchor::LowerCenter},
                                    {"LowerRight", TextAnchor::LowerRight}});
  r.Component<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
  // UiSystem compares sortingOrder with the value it saw at its last rebuild, so a plain write to
  // this field reorders the canvases without a setter or a dirty mark.
  r.Component<Canvas>("Canvas")
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
  // The value types of raycastTarget and color are spelled out because both are reached through
  // Graphic, and a pointer to an inherited member carries the base class in its type. The cast on
  // SetAlpha settles its type as a Text member taking one float.
  r.Component<Text>("Text")
      .Field("text", &Text::text)
      .AssetField("font", &Text::font, AssetKind::Font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field<bool>("raycastTarget", &Text::raycastTarget)
      .Field<Color>("color", &Text::color)
      .Op("SetText", &Text::SetText)
      .Op("SetAlpha", static_cast<void (Text::*)(float)>(&Text::SetAlpha));
  // The fillAmount field is bound to the stored fillAmount_, while the operation goes through
  // SetFillAmount.
  r.Component<Image>("Image")
      .Field("fillAmount", &Image::fillAmount_)
      .Field<Color>("color", &Image::color)
      .AssetField("sprite", &Image::sprite, AssetKind::Sprite)
      .Field<bool>("raycastTarget", &Image::raycastTarget)
      .Op("SetFillAmount", &Image::SetFillAmount)
      .Op("SetAlpha", static_cast<void (Image::*)(float)>(&Image::SetAlpha));
  r.Component<RawImage>("RawImage")
      .AssetField("texture", &RawImage::texture, AssetKind::Texture)
      .Field<bool>("raycastTarget", &RawImage::raycastTarget)
      .Field<Color>("color", &RawImage::color)
      .Op("SetAlpha", static_cast<void (RawImage::*)(float)>(&RawImage::SetAlpha));
  // The four value fields name the stored members directly, and the operations name the setters.
  // Code added to a setter is therefore not reached through the field's member pointer.
  r.Component<Slider>("Slider")
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("value", &Slider::value_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("interactable", &Slider::interactable)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Field("fillImage", &Slider::fillImage)
      .Op("SetValue", &Slider::SetValue)
      .Op("SetNormalizedValue", &Slider::SetNormalizedValue)
      .Op("SetMinValue", &Slider::SetMinValue)
      .Op("SetMaxValue", &Slider::SetMaxValue);
  // Click is bound to ClickOp, a separate function from the Click that UiSystem calls when a tap
  // ends.
  r.Component<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Op("Click", &Button::ClickOp)
      .Op("SetInteractable", &Button::SetInteractable);
  // UiSystem reads alpha and blocksRaycasts through the group each time it draws or raycasts, so
  // changing them needs no rebuild of its order.
  r.Component<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Op("SetAlpha", &CanvasGroup::SetAlpha)
      .Op("SetInteractable", &CanvasGroup::SetInteractable);
  // horizontal_ and horizontal are two different members, as are vertical_ and vertical: the ones
  // with the underscore are exposed under the normalized position names.
  r.Component<ScrollRect>("ScrollRect")
      .Field("horizontalNormalizedPosition", &ScrollRect::horizontal_)
      .Field("verticalNormalizedPosition", &ScrollRect::vertical_)
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Op("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

void RegisterUiKind(Engine& engine) {
  RegisterUiTypes(engine.registry());
  // The engine takes ownership. Constructing the system also makes it the one UiSystem::current()
  // returns.
  engine.AddSystem(std::make_unique<UiSystem>());
}

}  // namespace prowl
