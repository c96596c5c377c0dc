#include "engine/ui/UiSystem.h"

namespace prowl {

std::vector<UiDrawItem> UiSystem::CollectDrawList() const {
  std::vector<UiDrawItem> items;
  Engine::Current().ForEachObject([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (Graphic* g : go.GetComponents<Graphic>()) {
      if (!g->enabled()) continue;
      const float alpha = g->color.a * GroupAlpha(*g);
      if (alpha > 0) items.push_back({g, alpha});
    }
  });
  return items;
}

void UiSystem::Render() {
  if (!backend_) return;
  items_ = CollectDrawList();
  backend_->Draw(items_);
}

}  // namespace prowl
