#include "platform/ui.h"

namespace prowl {

namespace {
Rect ScreenInCanvasUnits(const Canvas* canvas) {
  if (canvas) {
    Vector2 s = canvas->size();
    return {0, 0, s.x, s.y};
  }
  return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// The rectangle a widget's anchors refer to: the nearest RectTransform
// above, or the whole canvas.
Rect ParentRect(const GameObject& go, const Canvas* root) {
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) {
    const GameObject& up = t->gameObject();
    if (const RectTransform* rt = up.GetComponent<RectTransform>()) return rt->canvasRect();
    if (root && up.GetComponent<Canvas>() == root) break;
  }
  return ScreenInCanvasUnits(root);
}
}  // namespace

Canvas* RectTransform::canvas() const { return RootCanvasOf(gameObject()); }

Rect RectTransform::canvasRect() const {
  const Canvas* root = canvas();
  if (root && &root->gameObject() == &gameObject()) return ScreenInCanvasUnits(root);
  const Rect p = ParentRect(gameObject(), root);
  const Vector2 lo{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
  const Vector2 hi{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
  const Vector2 size = hi - lo + sizeDelta;
  const Vector2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  const Vector2 corner{reference.x + anchoredPosition.x - size.x * pivot.x,
                       reference.y + anchoredPosition.y - size.y * pivot.y};
  return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::screenRect() const {
  const Canvas* root = canvas();
  const float k = root ? root->scaleFactor() : 1.0f;
  const Rect r = canvasRect();
  return {r.x * k, r.y * k, r.width * k, r.height * k};
}

}  // namespace prowl
