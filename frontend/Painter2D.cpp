/*
 * Collects 2D shapes and text as quads and draws them in as few calls as their order allows. Begin
 * sets the GL state and empties the batch, so it comes before any drawing in a frame. Each shape
 * method names its shader mode and texture through Batch, then appends to quads_; a change of
 * either sends the waiting quads out first. The last batch stays in memory until Flush is called.
 */
#include "frontend/Painter2D.h"

#include <cmath>

#include "frontend/Shaders.h"

namespace prowl::frontend {

Painter2D::Painter2D() : program_(shaders::kFlatVertex, shaders::kFlatFragment) {}

void Painter2D::Begin(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  glViewport(0, 0, width_, height_);
  // With depth testing off, later quads cover earlier ones, so call order alone decides what is on
  // top.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("uProj", Mat4::Ortho(static_cast<float>(width_), static_cast<float>(height_)));
  program_.Set("uTexture", 0);
  mode_ = 0;
  texture_ = 0;
  quads_.clear();
}

// Must run before the new quad is appended, because Flush draws all waiting quads with the old
// mode and texture. Two Rects followed by a Text give one draw of two quads, then a fresh batch
// for the text.
void Painter2D::Batch(int mode, GLuint texture) {
  if (mode == mode_ && texture == texture_) return;
  Flush();
  mode_ = mode;
  texture_ = texture;
}

void Painter2D::Flush() {
  if (quads_.empty()) return;
  program_.Use();
  program_.Set("uMode", mode_);
  if (mode_ == 1) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
  }
  stream_.Draw(quads_);
  quads_.clear();
}

void Painter2D::Rect(float x, float y, float w, float h, Color c) {
  if (w <= 0 || h <= 0 || c.a <= 0) return;
  Batch(0, 0);
  PushQuad(quads_, {x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}, c);
}

void Painter2D::Gradient(float x, float y, float w, float h, Color bottom, Color top) {
  if (w <= 0 || h <= 0 || (bottom.a <= 0 && top.a <= 0)) return;
  Batch(0, 0);
  // PushQuad takes a single colour, so the two triangles are written out here with one colour per
  // edge and the shader interpolates between them.
  auto v = [](float px, float py, Color c) { return QuadVertex{px, py, 0, 0, 0, c.r, c.g, c.b, c.a}; };
  quads_.insert(quads_.end(), {v(x, y, bottom), v(x + w, y, bottom), v(x + w, y + h, top), v(x, y, bottom),
                               v(x + w, y + h, top), v(x, y + h, top)});
}

void Painter2D::Disc(Vector2 p, float r, Color c) {
  if (r <= 0 || c.a <= 0) return;
  Batch(2, 0);
  // The round falloff starts at half the radius: widen so the edge sits at r.
  const float R = r * 1.25f;
  PushQuad(quads_, {p.x - R, p.y - R, 0}, {p.x + R, p.y - R, 0}, {p.x + R, p.y + R, 0}, {p.x - R, p.y + R, 0}, c);
}

void Painter2D::Ring(Vector2 p, float r, Color c) {
  if (r <= 0 || c.a <= 0) return;
  Batch(3, 0);
  PushQuad(quads_, {p.x - r, p.y - r, 0}, {p.x + r, p.y - r, 0}, {p.x + r, p.y + r, 0}, {p.x - r, p.y + r, 0}, c);
}

void Painter2D::Text(const std::string& s, float x, float y, int size, Color c, TextAlign anchor, bool bold,
                     const std::string& font) {
  if (s.empty() || c.a <= 0) return;
  const TextCache::Texture& t = text_.Get(s, font, size, bold);
  if (!t.id) return;
  Batch(1, t.id);
  // Whole-pixel positions keep glyph texels aligned with screen pixels. A text 101 wide centred on
  // 200 starts at 149.5, rounded to 150.
  float left = std::round(anchor == TextAlign::Left ? x : anchor == TextAlign::Center ? x - t.width * 0.5f : x - t.width);
  const float bottom = std::round(y);
  const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
  // Texture rows run top-down: v = 0 at the top.
  PushQuad(quads_, {left, bottom, 0}, {left + w, bottom, 0}, {left + w, bottom + h, 0}, {left, bottom + h, 0}, c,
           {0, 1}, {1, 0});
}

void Painter2D::Clip(float x, float y, float w, float h) {
  // The scissor applies when quads are drawn, not when they are queued, so those queued earlier
  // must go out under the old setting. Negative sizes become 0 because glScissor rejects them.
  Flush();
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(std::max(0.0f, w)),
            static_cast<GLsizei>(std::max(0.0f, h)));
}

void Painter2D::NoClip() {
  Flush();
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace prowl::frontend

namespace prowl::frontend {

// Unlike Text, which places the bottom of the texture, this hangs it from the baseline. With
// baseline 100, ascent 15 and height 19, the quad spans 96 to 115, leaving 4 pixels for
// descenders.
void Painter2D::TextLine(const std::string& s, float x, float baseline, int size, Color c, const std::string& font,
                         bool bold) {
  if (s.empty() || c.a <= 0) return;
  const TextCache::Texture& t = text_.Get(s, font, size, bold);
  if (!t.id) return;
  Batch(1, t.id);
  const float left = std::round(x);
  // The texture's top sits one ascent above the baseline.
  const float top = std::round(baseline + static_cast<float>(text_.Ascent(font, size, bold)));
  const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
  PushQuad(quads_, {left, top - h, 0}, {left + w, top - h, 0}, {left + w, top, 0}, {left, top, 0}, c, {0, 1}, {1, 0});
}

}  // namespace prowl::frontend
