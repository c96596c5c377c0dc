#pragma once
// The game's UI drawn on its rectangles: panels and images (with fill),
// text through SDL_ttf, sliders, buttons, raw images, canvas-group alpha
// and scroll views, canvases in sorting order, children over parents.
#include <vector>

#include "frontend/Hud.h"
#include "frontend/Painter2D.h"
#include "platform/ui.h"

namespace prowl {
class Engine;
}

namespace prowl::frontend {

class UiRenderer {
 public:
  void Draw(Engine& engine, Painter2D& painter);
  // A widget's rectangle in pixels; a fallback corner box when the UI
  // layout does not place it.
  ScreenRect RectOf(const Component& widget, int width, int height) const;
};

}  // namespace prowl::frontend
