#pragma once
// The game's UI drawn on its rectangles, in the UI system's draw order:
// images (colour, fill), text through SDL_ttf placed by the shared text
// metrics, raw images (the minimap), canvas-group alpha, buttons dimmed
// while not interactable, and scroll views clipping their content.
//
// The UI system hands its draw list over during the frame (UiBackend); the
// frame renderer draws it over the 3D scene.
#include <vector>

#include "engine/ui/UiSystem.h"
#include "frontend/Hud.h"
#include "frontend/Painter2D.h"

namespace prowl {
class Engine;
}

namespace prowl::frontend {

class DrawList;

class UiRenderer {
 public:
  // Takes the UI system's list of this frame.
  void Take(const std::vector<UiDrawItem>& items) { items_ = items; }
  void Draw(Painter2D& painter, const DrawList& scene);
  size_t itemCount() const { return items_.size(); }

 private:
  void DrawImage(Painter2D& p, const UiDrawItem& item, const Image& image);
  void DrawText(Painter2D& p, const UiDrawItem& item, const Text& text);
  std::vector<UiDrawItem> items_;
};

// Plugs a UiRenderer into the engine's UI system.
class UiCollector final : public UiBackend {
 public:
  explicit UiCollector(UiRenderer& renderer) : renderer_(renderer) {}
  void Draw(const std::vector<UiDrawItem>& items) override { renderer_.Take(items); }

 private:
  UiRenderer& renderer_;
};

}  // namespace prowl::frontend
