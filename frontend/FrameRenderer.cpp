#include "frontend/FrameRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/creature_ai/CreatureAiSystem.h"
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
  if (camera) DrawCombatTexts(engine, width, height);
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

void FrameRenderer::DrawCombatTexts(Engine& engine, int width, int height) {
  // Floating numbers rise a metre and fade over their first second.
  constexpr int64_t kLifeFrames = 60;
  const auto* ai = engine.FindSystem<CreatureAiSystem>();
  if (!ai) return;
  const auto& texts = ai->combatTexts();
  const int64_t now = engine.frameCount();
  const Mat4& vp = scene_.viewProjection();
  for (auto it = texts.rbegin(); it != texts.rend() && now - it->frame < kLifeFrames; ++it) {
    const float age = static_cast<float>(now - it->frame) / kLifeFrames;
    const auto clip = vp.Project(it->position + Vector3{0, 0.5f + age, 0});
    if (clip[3] <= 0.1f) continue;  // behind the camera
    const float x = (clip[0] / clip[3] * 0.5f + 0.5f) * width;
    const float y = (clip[1] / clip[3] * 0.5f + 0.5f) * height;
    Color c = it->healing ? Color{0.4f, 1.0f, 0.45f, 1}
              : it->playerTakingDamage ? Color{1.0f, 0.3f, 0.25f, 1}
              : it->critical ? Color{1.0f, 0.85f, 0.2f, 1}
                             : Color{1, 1, 1, 1};
    c.a = 1 - age;
    const int size = std::max(12, height / (it->critical ? 18 : 26));
    painter_.Text(it->text, x + 1.5f, y - 1.5f, size, {0, 0, 0, c.a * 0.6f}, TextAlign::Center, true);
    painter_.Text(it->text, x, y, size, c, TextAlign::Center, true);
  }
}

}  // namespace prowl::frontend
