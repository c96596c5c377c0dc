#pragma once
// Screen-space drawing in pixels, origin at the bottom left (the UI's own
// frame): filled rectangles, discs, rings and text, batched by texture.
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "frontend/GlResources.h"
#include "frontend/TextCache.h"

namespace prowl::frontend {

enum class TextAlign { Left, Center, Right };

class Painter2D {
 public:
  Painter2D();

  void Begin(int width, int height);
  void Rect(float x, float y, float w, float h, Color color);
  // Colour blended from the bottom edge to the top edge.
  void Gradient(float x, float y, float w, float h, Color bottom, Color top);
  void Disc(Vector2 centre, float radius, Color color);
  void Ring(Vector2 centre, float radius, Color color);
  // Text with its baseline box's bottom-left at (x, y) for Left; the box is
  // centred on x for Center, ends at x for Right.
  void Text(const std::string& text, float x, float y, int pixelSize, Color color, TextAlign anchor = TextAlign::Left,
            bool bold = false, const std::string& font = "DejaVuSans");
  // One line with the left end of its baseline at (x, baseline).
  void TextLine(const std::string& text, float x, float baseline, int pixelSize, Color color,
                const std::string& font = "DejaVuSans", bool bold = false);
  // Drawn in call order; call before reading the framebuffer.
  void Flush();
  // Clips everything after it to the rectangle (scroll views); none clears.
  void Clip(float x, float y, float w, float h);
  void NoClip();

  TextCache& text() { return text_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Batch(int mode, GLuint texture);
  ShaderProgram program_;
  StreamBuffer stream_;
  TextCache text_;
  std::vector<QuadVertex> quads_;
  int mode_ = 0;
  GLuint texture_ = 0;
  int width_ = 1, height_ = 1;
};

}  // namespace prowl::frontend
