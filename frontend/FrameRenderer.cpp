#include "frontend/FrameRenderer.h"

#include "frontend/DesktopInput.h"
#include "frontend/Hud.h"

namespace prowl::frontend {

FrameRenderer::FrameRenderer() = default;

void FrameRenderer::Draw(Engine& engine, const Camera* camera, int width, int height) {
  scene_.Draw(engine, camera, width, height);
  painter_.Begin(width, height);
  const DrawList& list = scene_.drawList();
  ui_.Draw(painter_, list);
  if (input_) {
    TouchControls& touch = input_->touch();
    if (width != laidOutW_ || height != laidOutH_) {
      touch.Layout(width, height);
      laidOutW_ = width, laidOutH_ = height;
    }
    // On-screen controls belong to play: shown while a tiger is in the scene.
    const bool play = list.player() && list.player()->activeInHierarchy();
    if (play != touch.visible()) touch.SetVisible(play);
    DrawTouchControls(painter_, touch);
  }
  painter_.Flush();
  painter_.text().EndFrame();
}

}  // namespace prowl::frontend
