/*
 * Keeps the enabled graphics in drawing order and uses that one order both to draw and to find
 * what a finger hits. Widgets register themselves, which marks the order dirty where it matters;
 * EnsureOrder rebuilds it lazily before the next read, storing each graphic with its root canvas
 * and the CanvasGroups above it. PreUpdate turns the frame's touches into slider moves, scroll
 * drags and clicks through a press record per finger. Render settles the scroll views first and
 * then passes the visible items to the backend, if there is one.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "engine/ui/RectLayout.h"

namespace prowl {

namespace {
// Persistent roots first, then the active scene's, as the engine walks them.
size_t RootIndex(const GameObject& root) {
  const Engine& e = Engine::Current();
  const std::vector<GameObject*>& kept = e.persistentScene()->roots;
  if (auto it = std::find(kept.begin(), kept.end(), &root); it != kept.end())
    return static_cast<size_t>(it - kept.begin());
  if (const SceneData* s = e.activeScene())
    if (auto it = std::find(s->roots.begin(), s->roots.end(), &root); it != s->roots.end())
      return kept.size() + static_cast<size_t>(it - s->roots.begin());
  // A root found in neither list gets the largest index and so sorts behind its peers.
  return static_cast<size_t>(-1);
}

const GameObject& RootOf(const GameObject& go) {
  const Transform* t = &go.transform();
  while (t->parent()) t = t->parent();
  return t->gameObject();
}

// One subtree drawn as a unit: a root canvas, or a scene root's widgets
// outside any canvas.
struct DrawGroup {
  // Widgets outside a canvas keep 0 here, so a canvas with order -1 draws beneath them and one
  // with order 1 above.
  int sortingOrder = 0;
  uint64_t canvasLoad = 0;  // 0 outside any canvas: below the canvases of its order
  size_t rootIndex = 0;
  const GameObject* top = nullptr;
  const Canvas* canvas = nullptr;
};

// Searches the hit object first and then its ancestors. A disabled or destroyed component does not
// end the search, so an enabled one higher up can still be returned. Whether it is interactable is
// left to the caller.
template <class T>
T* EnabledAbove(const Graphic* hit) {
  if (!hit) return nullptr;
  for (const Transform* t = &hit->transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* c = dynamic_cast<T*>(comp.get()); c && !c->destroyed() && c->enabled()) return c;
  return nullptr;
}

template <class T>
void AddUnique(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
}  // namespace

UiSystem* UiSystem::current_ = nullptr;

UiSystem::UiSystem() { current_ = this; }
UiSystem::~UiSystem() {
  // Another system may have been constructed since and taken over the pointer; destroying the
  // older one must not clear it.
  if (current_ == this) current_ = nullptr;
}

void UiSystem::SetScreenSize(int width, int height) {
  // Zero and negative sizes become 1, so a ratio taken from the screen size has no zero divisor.
  screenWidth_ = std::max(width, 1);
  screenHeight_ = std::max(height, 1);
}

void UiSystem::AddGraphic(Graphic& g) {
  // The largest size_t marks a graphic that is not registered, so adding one twice changes
  // nothing.
  if (g.drawSlot_ != static_cast<size_t>(-1)) return;
  g.drawSlot_ = graphics_.size();
  graphics_.push_back(&g);
  dirty_ = true;
}

void UiSystem::RemoveGraphic(Graphic& g) {
  const size_t slot = g.drawSlot_;
  // The marker for an unregistered graphic fails the range test, and the identity test keeps a
  // stale slot from removing some other graphic.
  if (slot >= graphics_.size() || graphics_[slot] != &g) return;
  // The last graphic fills the gap, so removal needs no shifting: taking A from A, B, C leaves C,
  // B. Drawing order is worked out elsewhere and does not suffer. The slot of g is reset last
  // because g may itself be the last element.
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

// Scroll rects have no part in the drawing order, so neither call marks it dirty.
void UiSystem::AddScrollRect(ScrollRect& s) { AddUnique(scrollRects_, s); }
void UiSystem::RemoveScrollRect(ScrollRect& s) { std::erase(scrollRects_, &s); }

// Rebuilds the cached order only when stale: it collects the distinct subtrees that hold graphics,
// sorts them, then walks each one depth first. The caches are mutable so that const readers can
// trigger this.
void UiSystem::EnsureOrder() const {
  const uint64_t hierarchy = Engine::Current().hierarchyVersion();
  bool stale = dirty_ || hierarchy != hierarchySeen_ || sortingSeen_.size() != canvases_.size();
  // sortingOrder can be written without notice, so it is compared with the snapshot. The size test
  // above has to come first, as it keeps the index within sortingSeen_.
  for (size_t i = 0; !stale && i < canvases_.size(); ++i) stale = canvases_[i]->sortingOrder != sortingSeen_[i];
  if (!stale) return;

  // The subtrees holding graphics, in drawing order; then each walked in
  // hierarchy order. Only UI subtrees are walked, never the whole scene.
  std::vector<DrawGroup> drawGroups;
  std::unordered_set<const GameObject*> tops;
  for (Graphic* g : graphics_) {
    const Canvas* c = RootCanvasOf(g->gameObject());
    const GameObject* top = c ? &c->gameObject() : &RootOf(g->gameObject());
    // Many graphics share one top object; only the first adds a group, or the subtree would be
    // walked and drawn repeatedly.
    if (!tops.insert(top).second) continue;
    DrawGroup d;
    d.top = top;
    d.canvas = c;
    if (c) {
      d.sortingOrder = c->sortingOrder;
      d.canvasLoad = c->loadOrder();
    } else {
      d.rootIndex = RootIndex(*top);
    }
    drawGroups.push_back(d);
  }
  std::sort(drawGroups.begin(), drawGroups.end(), [](const DrawGroup& a, const DrawGroup& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.canvasLoad != b.canvasLoad) return a.canvasLoad < b.canvasLoad;
    return a.rootIndex < b.rootIndex;
  });

  order_.clear();
  entries_.clear();
  groups_.clear();
  std::vector<CanvasGroup*> stack;
  // Returns how many groups this object added, so that visit can take exactly that many off the
  // stack when it leaves.
  auto pushGroups = [&](const GameObject& go) {
    size_t pushed = 0;
    for (const auto& comp : go.components())
      if (auto* group = dynamic_cast<CanvasGroup*>(comp.get()); group && !group->destroyed() && group->enabled()) {
        stack.push_back(group);
        ++pushed;
      }
    return pushed;
  };
  std::function<void(const GameObject&, const DrawGroup&)> visit = [&](const GameObject& go, const DrawGroup& d) {
    // Returning here leaves out the children as well.
    if (!go.activeInHierarchy() || go.destroyed()) return;
    // Outside a canvas, a canvas's subtree is its own group.
    if (!d.canvas && FirstOf<Canvas>(go)) return;
    const size_t pushed = pushGroups(go);
    for (const auto& comp : go.components()) {
      auto* g = dynamic_cast<Graphic*>(comp.get());
      // The cast also finds graphics that are not registered; the slot check admits only those
      // that graphics_ really holds.
      if (!g || g->drawSlot_ >= graphics_.size() || graphics_[g->drawSlot_] != g) continue;
      order_.push_back(g);
      // The groups in force are copied into one flat array and the entry keeps a half-open range.
      // With 3 stored and 2 on the stack, the range is 3 to 5. Indices stay valid when the array
      // grows, where pointers would not.
      const auto begin = static_cast<uint32_t>(groups_.size());
      groups_.insert(groups_.end(), stack.begin(), stack.end());
      entries_.push_back({g, d.canvas, begin, static_cast<uint32_t>(groups_.size())});
    }
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) visit(t.GetChild(i)->gameObject(), d);
    stack.resize(stack.size() - pushed);
  };
  for (const DrawGroup& d : drawGroups) {
    // A disabled root canvas hides all of its widgets.
    if (d.canvas && !d.canvas->isActiveAndEnabled()) continue;
    // Groups above the subtree count too.
    stack.clear();
    // This pushes the nearest ancestor's groups first, unlike the walk down. That does no harm,
    // since the alphas are multiplied and the raycast test looks for a single blocker.
    for (const Transform* t = d.top->transform().parent(); t; t = t->parent()) pushGroups(t->gameObject());
    visit(*d.top, d);
  }
  // The snapshot is taken in canvases_ order, because the stale check compares the two lists by
  // index.
  sortingSeen_.clear();
  for (const Canvas* c : canvases_) sortingSeen_.push_back(c->sortingOrder);
  hierarchySeen_ = hierarchy;
  dirty_ = false;
}

// The reference is to the cache itself, so a later rebuild changes its contents.
const std::vector<Graphic*>& UiSystem::drawOrder() const {
  EnsureOrder();
  return order_;
}

std::vector<UiDrawItem> UiSystem::CollectDrawList() const {
  std::vector<UiDrawItem> items;
  CollectDrawList(items);
  return items;
}

// Alphas are read afresh on each call, so a fade needs no rebuild. Two groups at 0.5 give 0.25; no
// groups give 1.
float UiSystem::AlphaOf(const Entry& e) const {
  float alpha = 1;
  for (uint32_t i = e.groupsBegin; i < e.groupsEnd; ++i) alpha *= groups_[i]->alpha();
  return alpha;
}

bool UiSystem::RaycastAllowed(const Entry& e) const {
  for (uint32_t i = e.groupsBegin; i < e.groupsEnd; ++i)
    if (groups_[i]->alpha() <= 0 || !groups_[i]->blocksRaycasts) return false;
  return true;
}

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& items) const {
  EnsureOrder();
  items.clear();
  const Canvas* lastCanvas = nullptr;
  bool haveRoot = false;
  float scale = 1;
  Rect rootRect;
  for (const Entry& e : entries_) {
    const float alpha = e.graphic->color.a * AlphaOf(e);
    if (alpha <= 0) continue;
    // The entries of one canvas lie together, so scale and root rect are computed once per run.
    // haveRoot is needed because a null canvas is a real case: without it, leading entries outside
    // a canvas would use the empty initial rect.
    if (e.canvas != lastCanvas || !haveRoot) {
      haveRoot = true;
      lastCanvas = e.canvas;
      scale = e.canvas ? e.canvas->scaleFactor() : 1.0f;
      rootRect = RootRectOf(e.canvas);
    }
    UiDrawItem item;
    item.graphic = e.graphic;
    item.alpha = alpha;
    item.canvas = e.canvas;
    item.scale = scale;
    if (const RectTransform* rt = FirstOf<RectTransform>(e.graphic->gameObject())) {
      const Rect r = CanvasRectOf(*rt, e.canvas, rootRect);
      // Canvas units become screen pixels: at scale 1.5, a rect at 10, 20 sized 100 by 40 lands at
      // 15, 30 sized 150 by 60.
      item.rect = {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
    }
    items.push_back(item);
  }
}

Graphic* UiSystem::Raycast(Vector2 screenPos) const {
  EnsureOrder();
  const Canvas* lastCanvas = nullptr;
  bool haveRoot = false;
  float scale = 1;
  Rect rootRect;
  // Walked backwards, because what is drawn last lies on top. The graphic's own color alpha is not
  // tested, so a fully transparent target can still be hit.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    Graphic* g = it->graphic;
    if (!g->raycastTarget || !RaycastAllowed(*it)) continue;
    const RectTransform* rt = FirstOf<RectTransform>(g->gameObject());
    if (!rt) continue;
    if (it->canvas != lastCanvas || !haveRoot) {
      haveRoot = true;
      lastCanvas = it->canvas;
      scale = it->canvas ? it->canvas->scaleFactor() : 1.0f;
      rootRect = RootRectOf(it->canvas);
    }
    const Rect r = CanvasRectOf(*rt, it->canvas, rootRect);
    if (Rect{r.x * scale, r.y * scale, r.width * scale, r.height * scale}.Contains(screenPos)) return g;
  }
  return nullptr;
}

Button* UiSystem::ButtonFor(const Graphic* hit) { return EnabledAbove<Button>(hit); }
ScrollRect* UiSystem::ScrollRectFor(const Graphic* hit) { return EnabledAbove<ScrollRect>(hit); }
Slider* UiSystem::SliderFor(const Graphic* hit) { return EnabledAbove<Slider>(hit); }

void UiSystem::SlideTo(Slider& slider, Vector2 screenPos) {
  // Left to right across the slider's own rectangle.
  if (!slider.interactable || !slider.isActiveAndEnabled() || !GroupsAllowInteraction(slider)) return;
  const RectTransform* rt = FirstOf<RectTransform>(slider.gameObject());
  if (!rt) return;
  const Rect r = rt->screenRect();
  // Rejects a zero, negative or NaN width before the division below.
  if (!(r.width > 0)) return;
  // With the left edge at 100 and a width of 200, a touch at 150 gives 0.25. A finger beyond the
  // edge gives a value outside 0 to 1, which is passed on as it is.
  slider.SetNormalizedValue((screenPos.x - r.x) / r.width);
}

// Began records what lies under the finger, and the later phases act on that record instead of
// looking for a new target. One touch is matched to its press by fingerId.
void UiSystem::HandleTouch(const Touch& t) {
  auto press = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == t.fingerId; });
  switch (t.phase) {
    case TouchPhase::Began: {
      Graphic* hit = Raycast(t.position);
      Press p{t.fingerId, t.position, ButtonFor(hit), ScrollRectFor(hit), SliderFor(hit), false};
      // A slider claims the press: the button and the scroll view are dropped so that sliding
      // neither clicks nor scrolls, and the value jumps to the touched point at once.
      if (Slider* s = p.slider.Get()) {
        p.button.Reset();
        p.scroll.Reset();
        SlideTo(*s, t.position);
      }
      // A second Began for the same finger replaces its press, keeping one record per finger.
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
      if (Slider* s = press->slider.Get()) {
        SlideTo(*s, t.position);
        if (t.phase == TouchPhase::Ended) presses_.erase(press);
        return;
      }
      // Distance is measured from the start, and exactly 10 still counts as a tap. The first drag
      // step passes on the whole distance, later ones only the frame's delta: from 100 to 106
      // nothing moves, at 112 the view gets 12, and a further 5 gives 5.
      if (!press->dragging && (t.position - press->start).magnitude() > kDragThreshold) {
        // Too far for a tap: it is a drag, of the view under the finger if any.
        press->dragging = true;
        press->button.Reset();
        if (ScrollRect* s = press->scroll.Get()) s->DragBy(t.position - press->start);
      } else if (press->dragging) {
        if (ScrollRect* s = press->scroll.Get()) s->DragBy(t.deltaPosition);
      }
      if (t.phase == TouchPhase::Moved) return;
      // The button is copied out because erasing destroys the press. Erasing before the click
      // means its handlers run with this press already finished.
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
  std::vector<Touch>& touches = frameTouches_;
  touches.clear();
  const int n = Input::touchCount();
  for (int i = 0; i < n; ++i) touches.push_back(Input::GetTouch(i));
  // Presses whose finger is gone (input reset) end without a click.
  std::erase_if(presses_, [&](const Press& p) {
    return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == p.fingerId; });
  });
  // Runs after the stale presses are gone, so a touch is not matched to the press of a vanished
  // finger.
  for (const Touch& t : touches) HandleTouch(t);
}

void UiSystem::Render() {
  // Views follow layout changes (a new screen size, content that grew).
  for (size_t i = 0; i < scrollRects_.size(); ++i) scrollRects_[i]->ApplyPositions();
  // Scroll positions are applied even without a backend; only building the draw list is skipped.
  if (!backend_) return;
  CollectDrawList(items_);
  backend_->Draw(items_);
}

}  // namespace prowl
