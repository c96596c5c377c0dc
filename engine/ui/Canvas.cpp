/*
 * Works out the canvas scale from the screen and reference sizes, registers canvases with the UI
 * system and finds an object's outermost canvas.
 */
#include <cmath>

#include "engine/ui/UiSystem.h"
#include "platform/ui.h"

namespace prowl {

float Canvas::scaleFactor() const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  const Vector2 ref = referenceResolution;
  // Written as negations so that NaN also falls back to a scale of 1.
  if (!(ref.x > 0) || !(ref.y > 0)) return 1;
  // Blended in log space, so a screen twice as wide and half as high
  // scales by 1 at a match of 0.5.
  const float match = std::isnan(matchWidthOrHeight) ? 0.0f : Mathf::Clamp01(matchWidthOrHeight);
  const float logW = std::log2(w / ref.x);
  const float logH = std::log2(h / ref.y);
  return std::exp2(logW + (logH - logW) * match);
}

Vector2 Canvas::size() const {
  const float k = scaleFactor();
  // Screen size in canvas units: 1600 by 900 at a scale of 2 gives 800 by 450.
  return {static_cast<float>(Screen::width()) / k, static_cast<float>(Screen::height()) / k};
}

void Canvas::Awake() {
  // 0 means no order yet; one already set is kept.
  if (loadOrder_ == 0) loadOrder_ = Engine::Current().GetSystem<UiSystem>().NextCanvasLoadOrder();
}

void Canvas::OnEnable() { Engine::Current().GetSystem<UiSystem>().AddCanvas(*this); }
void Canvas::OnDisable() { Engine::Current().GetSystem<UiSystem>().RemoveCanvas(*this); }

Canvas* RootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  // The walk goes on to the top, so the last canvas found is the outermost.
  return root;
}

}  // namespace prowl
