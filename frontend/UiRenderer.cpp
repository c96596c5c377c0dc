#include "frontend/UiRenderer.h"

namespace prowl::frontend {

void UiRenderer::Draw(Engine&, Painter2D&) {}

ScreenRect UiRenderer::RectOf(const Component&, int width, int height) const {
  const float s = std::min(width, height) * 0.28f;
  return {width - s - 20.0f, height - s - 20.0f, s, s};
}

}  // namespace prowl::frontend
