#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace prowl {

namespace {
// Where a graphic sits in the drawing order.
struct OrderKey {
  int sortingOrder = 0;
  uint64_t canvasLoad = 0;  // 0 outside any canvas: below the canvases of its order
  std::vector<size_t> path;  // root index, then sibling indices: parents sort before children
  size_t component = 0;      // among the graphics of one object
};

size_t RootIndex(const GameObject& root) {
  const Engine& e = Engine::Current();
  const std::vector<GameObject*>& kept = e.persistentScene()->roots;
  if (auto it = std::find(kept.begin(), kept.end(), &root); it != kept.end())
    return static_cast<size_t>(it - kept.begin());
  if (const SceneData* s = e.activeScene())
    if (auto it = std::find(s->roots.begin(), s->roots.end(), &root); it != s->roots.end())
      return kept.size() + static_cast<size_t>(it - s->roots.begin());
  return static_cast<size_t>(-1);
}

OrderKey KeyOf(const Graphic& g) {
  OrderKey key;
  if (const Canvas* c = RootCanvasOf(g.gameObject())) {
    key.sortingOrder = c->sortingOrder;
    key.canvasLoad = c->loadOrder();
  }
  const auto& comps = g.gameObject().components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == &g) key.component = i;
  const Transform* t = &g.transform();
  for (; t->parent(); t = t->parent()) key.path.push_back(static_cast<size_t>(t->GetSiblingIndex()));
  key.path.push_back(RootIndex(t->gameObject()));
  std::reverse(key.path.begin(), key.path.end());
  return key;
}

bool RaycastAllowed(const Graphic& g) {
  for (const Transform* t = &g.transform(); t; t = t->parent())
    for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>())
      if (group->enabled() && (group->alpha() <= 0 || !group->blocksRaycasts)) return false;
  return true;
}

template <class T>
T* EnabledAbove(const Graphic* hit) {
  if (!hit) return nullptr;
  for (const Transform* t = &hit->transform(); t; t = t->parent())
    for (T* c : t->gameObject().GetComponents<T>())
      if (c->enabled()) return c;
  return nullptr;
}

template <class T>
void AddUnique(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
}  // namespace

void UiSystem::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(width, 1);
  screenHeight_ = std::max(height, 1);
}

void UiSystem::AddGraphic(Graphic& g) {
  if (g.drawSlot_ != static_cast<size_t>(-1)) return;
  g.drawSlot_ = graphics_.size();
  graphics_.push_back(&g);
  dirty_ = true;
}

void UiSystem::RemoveGraphic(Graphic& g) {
  const size_t slot = g.drawSlot_;
  if (slot >= graphics_.size() || graphics_[slot] != &g) return;
  graphics_[slot] = graphics_.back();
  graphics_[slot]->drawSlot_ = slot;
  graphics_.pop_back();
  g.drawSlot_ = static_cast<size_t>(-1);
  dirty_ = true;
}

void UiSystem::AddCanvas(Canvas& c) {
  AddUnique(canvases_, c);
  dirty_ = true;
}

void UiSystem::RemoveCanvas(Canvas& c) {
  std::erase(canvases_, &c);
  dirty_ = true;
}

void UiSystem::AddScrollRect(ScrollRect& s) { AddUnique(scrollRects_, s); }
void UiSystem::RemoveScrollRect(ScrollRect& s) { std::erase(scrollRects_, &s); }

void UiSystem::EnsureOrder() const {
  const uint64_t hierarchy = Engine::Current().hierarchyVersion();
  bool stale = dirty_ || hierarchy != hierarchySeen_ || sortingSeen_.size() != canvases_.size();
  for (size_t i = 0; !stale && i < canvases_.size(); ++i) stale = canvases_[i]->sortingOrder != sortingSeen_[i];
  if (!stale) return;

  std::vector<std::pair<OrderKey, Graphic*>> keyed;
  keyed.reserve(graphics_.size());
  for (Graphic* g : graphics_) {
    // A disabled root canvas hides all of its widgets.
    const Canvas* c = RootCanvasOf(g->gameObject());
    if (c && !c->isActiveAndEnabled()) continue;
    keyed.emplace_back(KeyOf(*g), g);
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first.sortingOrder != b.first.sortingOrder) return a.first.sortingOrder < b.first.sortingOrder;
    if (a.first.canvasLoad != b.first.canvasLoad) return a.first.canvasLoad < b.first.canvasLoad;
    if (a.first.path != b.first.path) return a.first.path < b.first.path;
    return a.first.component < b.first.component;
  });
  order_.clear();
  for (auto& [key, g] : keyed) order_.push_back(g);
  sortingSeen_.clear();
  for (const Canvas* c : canvases_) sortingSeen_.push_back(c->sortingOrder);
  hierarchySeen_ = hierarchy;
  dirty_ = false;
}

const std::vector<Graphic*>& UiSystem::drawOrder() const {
  EnsureOrder();
  return order_;
}

std::vector<UiDrawItem> UiSystem::CollectDrawList() const {
  EnsureOrder();
  std::vector<UiDrawItem> items;
  items.reserve(order_.size());
  for (const Graphic* g : order_) {
    const float alpha = g->color.a * GroupAlpha(*g);
    if (alpha <= 0) continue;
    UiDrawItem item;
    item.graphic = g;
    item.alpha = alpha;
    if (const RectTransform* rt = g->GetComponent<RectTransform>()) item.rect = rt->screenRect();
    item.canvas = RootCanvasOf(g->gameObject());
    item.scale = item.canvas ? item.canvas->scaleFactor() : 1.0f;
    items.push_back(item);
  }
  return items;
}

Graphic* UiSystem::Raycast(Vector2 screenPos) const {
  EnsureOrder();
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget) continue;
    const RectTransform* rt = g->GetComponent<RectTransform>();
    if (!rt || !rt->screenRect().Contains(screenPos) || !RaycastAllowed(*g)) continue;
    return g;
  }
  return nullptr;
}

Button* UiSystem::ButtonFor(const Graphic* hit) { return EnabledAbove<Button>(hit); }
ScrollRect* UiSystem::ScrollRectFor(const Graphic* hit) { return EnabledAbove<ScrollRect>(hit); }

void UiSystem::HandleTouch(const Touch& t) {
  auto press = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == t.fingerId; });
  switch (t.phase) {
    case TouchPhase::Began: {
      Graphic* hit = Raycast(t.position);
      Press p{t.fingerId, t.position, ButtonFor(hit), ScrollRectFor(hit), false};
      if (press != presses_.end())
        *press = std::move(p);
      else
        presses_.push_back(std::move(p));
      return;
    }
    case TouchPhase::Stationary:
      return;
    case TouchPhase::Moved:
    case TouchPhase::Ended: {
      if (press == presses_.end()) return;
      if (!press->dragging && (t.position - press->start).magnitude() > kDragThreshold) {
        // Too far for a tap: it is a drag, of the view under the finger if any.
        press->dragging = true;
        press->button.Reset();
        if (ScrollRect* s = press->scroll.Get()) s->DragBy(t.position - press->start);
      } else if (press->dragging) {
        if (ScrollRect* s = press->scroll.Get()) s->DragBy(t.deltaPosition);
      }
      if (t.phase == TouchPhase::Moved) return;
      Ref<Button> pressed = press->button;
      presses_.erase(press);
      // The click needs the release over the button that was pressed.
      if (Button* b = pressed.Get(); b && ButtonFor(Raycast(t.position)) == b) b->Click();
      return;
    }
    case TouchPhase::Canceled:
      if (press != presses_.end()) presses_.erase(press);
      return;
  }
}

void UiSystem::PreUpdate() {
  // Copied: a click may load a scene or queue more input.
  const int n = Input::touchCount();
  std::vector<Touch> touches;
  touches.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) touches.push_back(Input::GetTouch(i));
  // Presses whose finger is gone (input reset) end without a click.
  std::erase_if(presses_, [&](const Press& p) {
    return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == p.fingerId; });
  });
  for (const Touch& t : touches) HandleTouch(t);
}

void UiSystem::Render() {
  // Views follow layout changes (a new screen size, content that grew).
  std::vector<ScrollRect*> views = scrollRects_;
  for (ScrollRect* s : views) s->ApplyPositions();
  if (!backend_) return;
  items_ = CollectDrawList();
  backend_->Draw(items_);
}

}  // namespace prowl
