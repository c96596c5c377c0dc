#include <algorithm>
#include <cmath>

#include "platform/ui.h"

namespace prowl {

float Slider::normalizedValue() const {
  if (maxValue_ == minValue_) return 0;
  return Mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::Apply(float v, bool notify) {
  if (std::isnan(v)) v = minValue_;
  // An inverted range is empty: the value sits at min.
  v = maxValue_ > minValue_ ? std::clamp(v, minValue_, maxValue_) : minValue_;
  if (wholeNumbers_) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  if (Image* fill = fillImage.Get()) fill->SetFillAmount(normalizedValue());
  if (changed && notify) onValueChanged.Invoke();
}

void Slider::SetValue(float v) { Apply(v, true); }
void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }
void Slider::SetNormalizedValue(float t) { Apply(minValue_ + (maxValue_ - minValue_) * Mathf::Clamp01(t), true); }

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Apply(value_, true);
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Apply(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Apply(value_, true);
}

// Content writes the fields directly; bring them into range without a
// change event, as nothing could have listened yet.
void Slider::Awake() { Apply(value_, false); }

}  // namespace prowl
