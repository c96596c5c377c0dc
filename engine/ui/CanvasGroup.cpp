#include "engine/ui/UiSystem.h"
#include "platform/ui.h"

namespace prowl {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

// A new or re-enabled group changes what the UI system keeps per graphic.
void CanvasGroup::OnEnable() { Engine::Current().GetSystem<UiSystem>().MarkDirty(); }
void CanvasGroup::OnDisable() { Engine::Current().GetSystem<UiSystem>().MarkDirty(); }

namespace {
// Calls fn for each enabled group on the object and above it (no list built).
template <class Fn>
void ForEachGroupAbove(const Component& c, Fn fn) {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* g = dynamic_cast<CanvasGroup*>(comp.get()); g && !g->destroyed() && g->enabled()) fn(*g);
}
}  // namespace

bool GroupsAllowInteraction(const Component& control) {
  bool allowed = true;
  ForEachGroupAbove(control, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
  return allowed;
}

float GroupAlpha(const Component& widget) {
  float alpha = 1;
  ForEachGroupAbove(widget, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
  return alpha;
}

}  // namespace prowl
