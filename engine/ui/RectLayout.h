#pragma once
// Rectangle layout for callers that already know the root canvas (the UI
// system keeps it per graphic), so a frame does not look it up per level.
#include "platform/ui.h"

namespace prowl {

// As RectTransform::canvasRect / screenRect, with root the widget's root
// canvas (nullptr: none).
Rect CanvasRectOf(const RectTransform& rt, const Canvas* root);
Rect ScreenRectOf(const RectTransform& rt, const Canvas* root);
// The same with the root's rectangle in canvas units already known.
Rect CanvasRectOf(const RectTransform& rt, const Canvas* root, const Rect& rootRect);
// The root's rectangle in canvas units (the screen outside a canvas).
Rect RootRectOf(const Canvas* root);

// The first component of type T on the object, enabled or not, without
// building a list.
template <class T>
T* FirstOf(const GameObject& go) {
  for (const auto& c : go.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
  return nullptr;
}

}  // namespace prowl
