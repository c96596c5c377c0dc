#pragma once
// One window frame: the 3D scene, then the game's UI, then the minimap and
// the touch controls on top.
#include <memory>

#include "frontend/Painter2D.h"
#include "frontend/SceneRenderer.h"
#include "frontend/UiRenderer.h"

namespace prowl::frontend {

class DesktopInput;

// The 3D pass may draw at a fraction of the window's pixels and be scaled
// up (the quality level: Low 0.5, Medium 0.75, High full); the UI always
// draws at full resolution.
float RenderScaleForQuality(int qualityLevel, int levelCount);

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
  void EnsureTarget(int width, int height);
  void DrawCombatTexts(Engine& engine, int width, int height);
  DesktopInput* input_ = nullptr;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  int targetW_ = 0, targetH_ = 0;
  int laidOutW_ = 0, laidOutH_ = 0;
};

}  // namespace prowl::frontend
