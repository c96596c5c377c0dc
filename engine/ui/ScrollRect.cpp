/*
 * Keeps a normalized position per axis and moves the content's anchoredPosition to match it.
 * Setters and drags change the position first, then ApplyPositions measures both rectangles and
 * shifts the content by the difference.
 */
#include "engine/ui/UiSystem.h"
#include "platform/ui.h"

namespace prowl {

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  // Without a viewport the scroll rect's own rectangle is the view.
  return GetComponent<RectTransform>();
}

Vector2 ScrollRect::HiddenLength() const {
  const RectTransform* c = content.Get();
  const RectTransform* v = ViewRect();
  if (!c || !v) return {0, 0};
  const Rect cr = c->canvasRect();
  const Rect vr = v->canvasRect();
  // Zero or negative on an axis where the content fits; callers then leave that axis alone.
  return {cr.width - vr.width, cr.height - vr.height};
}

void ScrollRect::ApplyPositions() {
  RectTransform* c = content.Get();
  const RectTransform* v = ViewRect();
  if (!c || !v || c == v) return;
  const Vector2 hidden = HiddenLength();
  const Rect cr = c->canvasRect();
  const Rect vr = v->canvasRect();
  // Position p puts the content's low edge p of the hidden length below
  // the viewport's low edge.
  if (hidden.x > 0) c->anchoredPosition.x += (vr.x - horizontalNormalizedPosition() * hidden.x) - cr.x;
  // With the viewport's low edge at 0, 200 hidden and position 0.25, the content's low edge goes
  // to -50.
  if (hidden.y > 0) c->anchoredPosition.y += (vr.y - verticalNormalizedPosition() * hidden.y) - cr.y;
}

void ScrollRect::SetHorizontalNormalizedPosition(float p) {
  horizontal_ = Mathf::Clamp01(p);
  ApplyPositions();
}

void ScrollRect::SetVerticalNormalizedPosition(float p) {
  vertical_ = Mathf::Clamp01(p);
  ApplyPositions();
}

void ScrollRect::DragBy(Vector2 screenDelta) {
  const Canvas* root = RootCanvasOf(gameObject());
  const float k = root ? root->scaleFactor() : 1.0f;
  const Vector2 hidden = HiddenLength();
  // The content follows the finger: moving it right shows more of its left.
  if (horizontal && hidden.x > 0) horizontal_ = Mathf::Clamp01(horizontal_ - screenDelta.x / k / hidden.x);
  // Screen pixels become canvas units, then a share of the hidden length: 40 pixels at scale 2
  // with 200 hidden lower the position by 0.1.
  if (vertical && hidden.y > 0) vertical_ = Mathf::Clamp01(vertical_ - screenDelta.y / k / hidden.y);
  ApplyPositions();
}

void ScrollRect::OnEnable() {
  Engine::Current().GetSystem<UiSystem>().AddScrollRect(*this);
  ApplyPositions();
}

void ScrollRect::OnDisable() { Engine::Current().GetSystem<UiSystem>().RemoveScrollRect(*this); }

}  // namespace prowl
