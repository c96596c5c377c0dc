/*
 * Draws a whole frame in a fixed back-to-front order: the 3D scene, floating combat numbers, the
 * game's UI, then the touch controls. The scene goes first because it supplies the view-projection
 * matrix and the draw list that the later steps read. The 2D steps share one painter between its
 * Begin and Flush.
 */
#include "frontend/FrameRenderer.h"

#include <algorithm>

#include "engine/creature_ai/CreatureAiSystem.h"
#include "frontend/DesktopInput.h"
#include "frontend/Hud.h"

namespace prowl::frontend {

FrameRenderer::FrameRenderer() = default;

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::Draw(Engine& engine, const Camera* camera, int width, int height) {
  scene_.Draw(engine, camera, width, height);
  painter_.Begin(width, height);
  const DrawList& list = scene_.drawList();
  if (camera) DrawCombatTexts(engine, width, height);
  ui_.Draw(painter_, list);
  if (input_) {
    TouchControls& touch = input_->touch();
    // The layout is redone when the window size changes. The stored size starts at 0x0, so the
    // first frame with an input and a real window size lays out too.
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
  // Walks from the newest text backwards and stops at the first expired one, which relies on the
  // texts being stored in order of frame.
  for (auto it = texts.rbegin(); it != texts.rend() && now - it->frame < kLifeFrames; ++it) {
    const float age = static_cast<float>(now - it->frame) / kLifeFrames;
    const auto clip = vp.Project(it->position + Vector3{0, 0.5f + age, 0});
    if (clip[3] <= 0.1f) continue;  // behind the camera
    // Dividing by w gives -1..1 across the screen, mapped here to pixels: 0 lands in the middle,
    // at x 640 of a 1280 wide window.
    const float x = (clip[0] / clip[3] * 0.5f + 0.5f) * width;
    const float y = (clip[1] / clip[3] * 0.5f + 0.5f) * height;
    Color c = it->healing ? Color{0.4f, 1.0f, 0.45f, 1}
              : it->playerTakingDamage ? Color{1.0f, 0.3f, 0.25f, 1}
              : it->critical ? Color{1.0f, 0.85f, 0.2f, 1}
                             : Color{1, 1, 1, 1};
    c.a = 1 - age;
    // At a height of 720 a normal number is 27 pixels and a critical one 40.
    const int size = std::max(12, height / (it->critical ? 18 : 26));
    // The dark copy goes first, so the coloured text covers it and leaves a shadow to the lower
    // right.
    painter_.Text(it->text, x + 1.5f, y - 1.5f, size, {0, 0, 0, c.a * 0.6f}, TextAlign::Center, true);
    painter_.Text(it->text, x, y, size, c, TextAlign::Center, true);
  }
}

}  // namespace prowl::frontend
