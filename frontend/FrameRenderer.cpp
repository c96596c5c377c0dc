#include "frontend/FrameRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/rendering/RenderingSystem.h"
#include "frontend/DesktopInput.h"
#include "frontend/Hud.h"

namespace prowl::frontend {

float RenderScaleForQuality(int level, int count) {
  if (count < 2 || level >= count - 1) return 1.0f;
  return level <= 0 ? 0.5f : 0.75f;
}

FrameRenderer::FrameRenderer() = default;

FrameRenderer::~FrameRenderer() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void FrameRenderer::EnsureTarget(int w, int h) {
  if (fbo_ && w == targetW_ && h == targetH_) return;
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  targetW_ = w, targetH_ = h;
}

void FrameRenderer::Draw(Engine& engine, const Camera* camera, int width, int height) {
  const auto* rendering = engine.FindSystem<RenderingSystem>();
  const float scale = rendering ? RenderScaleForQuality(rendering->qualityLevel(),
                                                        static_cast<int>(rendering->qualityNames().size()))
                                : 1.0f;
  if (scale < 1.0f) {
    const int w = std::max(1, static_cast<int>(width * scale)), h = std::max(1, static_cast<int>(height * scale));
    EnsureTarget(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    scene_.Draw(engine, camera, w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    scene_.Draw(engine, camera, width, height);
  }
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
