#pragma once
// One window frame: the 3D scene, then the game's UI, then the minimap and
// the touch controls on top.
#include <memory>

#include "frontend/Painter2D.h"
#include "frontend/SceneRenderer.h"
#include "frontend/UiRenderer.h"

namespace prowl::frontend {

class DesktopInput;

class FrameRenderer {
 public:
  FrameRenderer();
  ~FrameRenderer();
  void SetInput(DesktopInput* input) { input_ = input; }
  void Draw(Engine& engine, const Camera* camera, int width, int height);
  SceneRenderer& scene() { return scene_; }
  UiRenderer& ui() { return ui_; }

 private:
  SceneRenderer scene_;
  Painter2D painter_;
  UiRenderer ui_;
  void DrawCombatTexts(Engine& engine, int width, int height);
  DesktopInput* input_ = nullptr;
  int laidOutW_ = 0, laidOutH_ = 0;
};

}  // namespace prowl::frontend
