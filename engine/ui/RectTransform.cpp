/*
 * Computes rectangles from anchors, pivot and size, recursing up to the root canvas and passing
 * its rectangle down so it is worked out once per call. Screen rectangles are the canvas ones
 * times the scale factor.
 */
#include "engine/ui/RectLayout.h"

namespace prowl {

Rect RootRectOf(const Canvas* root) {
  if (root) {
    Vector2 s = root->size();
    return {0, 0, s.x, s.y};
  }
  return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect CanvasRectOf(const RectTransform& rt, const Canvas* root) { return CanvasRectOf(rt, root, RootRectOf(root)); }

Rect CanvasRectOf(const RectTransform& rt, const Canvas* root, const Rect& rootRect) {
  const GameObject& go = rt.gameObject();
  // The root canvas's own object fills the canvas whatever its anchors say.
  if (root && &root->gameObject() == &go) return rootRect;
  // The anchors refer to the nearest RectTransform above, or the canvas.
  Rect p;
  bool found = false;
  for (const Transform* t = go.transform().parent(); t && !found; t = t->parent()) {
    const GameObject& up = t->gameObject();
    if (const RectTransform* parent = FirstOf<RectTransform>(up)) {
      p = CanvasRectOf(*parent, root, rootRect);
      found = true;
    } else if (root && &root->gameObject() == &up) {
      // Parents above the root canvas must not affect the layout.
      break;
    }
  }
  if (!found) p = rootRect;
  const Vector2 lo{p.x + p.width * rt.anchorMin.x, p.y + p.height * rt.anchorMin.y};
  const Vector2 hi{p.x + p.width * rt.anchorMax.x, p.y + p.height * rt.anchorMax.y};
  // With a parent from 0 to 100, anchors 0.25 and 0.75 span 25 to 75; a sizeDelta of -10 leaves
  // 40, and pivot 0.5 puts the low edge at 50 - 20 = 30.
  const Vector2 size = hi - lo + rt.sizeDelta;
  const Vector2 reference{lo.x + (hi.x - lo.x) * rt.pivot.x, lo.y + (hi.y - lo.y) * rt.pivot.y};
  return {reference.x + rt.anchoredPosition.x - size.x * rt.pivot.x,
          reference.y + rt.anchoredPosition.y - size.y * rt.pivot.y, size.x, size.y};
}

Rect ScreenRectOf(const RectTransform& rt, const Canvas* root) {
  const float k = root ? root->scaleFactor() : 1.0f;
  const Rect r = CanvasRectOf(rt, root);
  return {r.x * k, r.y * k, r.width * k, r.height * k};
}

Canvas* RectTransform::canvas() const { return RootCanvasOf(gameObject()); }
Rect RectTransform::canvasRect() const { return CanvasRectOf(*this, canvas()); }
Rect RectTransform::screenRect() const { return ScreenRectOf(*this, canvas()); }

}  // namespace prowl
