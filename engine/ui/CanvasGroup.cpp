#include "platform/ui.h"

namespace prowl {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

bool GroupsAllowInteraction(const Component& control) {
  for (const Transform* t = &control.transform(); t; t = t->parent())
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

float GroupAlpha(const Component& widget) {
  float alpha = 1;
  for (const Transform* t = &widget.transform(); t; t = t->parent())
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled()) alpha *= g->alpha();
  return alpha;
}

}  // namespace prowl
