/*
 * Plays finger 0 through the input system, ticking the engine after each press, move and release
 * so that each gets a frame of its own.
 */
#include "tests/support/UiTap.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "platform/ui.h"

namespace prowl {

Vector2 CenterOf(GameObject& widget) {
  const RectTransform* rt = widget.GetComponent<RectTransform>();
  return rt ? rt->screenRect().center() : Vector2{-1, -1};
}

void TapAt(Engine& engine, Vector2 screenPos) {
  InputSystem& input = engine.GetSystem<InputSystem>();
  input.PointerDown(0, screenPos);
  engine.Tick(kTapFrameDt);
  input.PointerUp(0, screenPos);
  engine.Tick(kTapFrameDt);
}

bool TapObject(Engine& engine, const std::string& path) {
  GameObject* go = Find(path);
  if (!go) return false;
  const RectTransform* rt = go->GetComponent<RectTransform>();
  if (!rt || GroupAlpha(*rt) <= 0) return false;
  const Rect r = rt->screenRect();
  // Written as negated comparisons so that a NaN size is refused too.
  if (!(r.width > 0) || !(r.height > 0)) return false;
  TapAt(engine, r.center());
  return true;
}

void DragFrom(Engine& engine, Vector2 from, Vector2 to, int steps) {
  InputSystem& input = engine.GetSystem<InputSystem>();
  // At least one step, so the division below is never by zero and the pointer still moves before
  // it lifts.
  steps = std::max(steps, 1);
  input.PointerDown(0, from);
  engine.Tick(kTapFrameDt);
  for (int i = 1; i <= steps; ++i) {
    // With 5 steps t runs 0.2, 0.4 and so on to 1, so the last move reaches the release point.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    input.PointerMove(0, from + (to - from) * t);
    engine.Tick(kTapFrameDt);
  }
  input.PointerUp(0, to);
  engine.Tick(kTapFrameDt);
}

}  // namespace prowl
