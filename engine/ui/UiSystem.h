#pragma once
// The ui kind's frame part. It keeps the draw order of the enabled graphics
// (updated when a graphic or canvas turns on or off or an object changes
// parent, not by walking the scene), turns pointer touches into taps and
// scroll drags before Update, and once a frame, after LateUpdate, hands the
// visible graphics to a backend that draws them. Headless there is no
// backend; the desktop renderer plugs one in.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace prowl {

struct UiDrawItem {
  const Graphic* graphic = nullptr;
  // color.a times the alphas of the CanvasGroups above.
  float alpha = 1;
  // Screen pixels; empty when the graphic's object has no RectTransform.
  Rect rect;
  // Screen pixels per canvas unit (a Text's fontSize times this is its
  // size on screen).
  float scale = 1;
  // The root canvas; nullptr outside any canvas.
  const Canvas* canvas = nullptr;
};

class UiBackend {
 public:
  virtual ~UiBackend() = default;
  // Graphics in drawing order: canvases by sortingOrder then load order,
  // inside one the hierarchy (parents before children, earlier siblings
  // first). Graphics outside any canvas come first.
  virtual void Draw(const std::vector<UiDrawItem>& items) = 0;
};

class UiSystem : public System {
 public:
  UiSystem();
  ~UiSystem() override;
  // The running engine's (Screen:: reads it without a system lookup).
  static UiSystem* current() { return current_; }

  // A pointer that travels further than this between press and release is
  // a drag, not a tap.
  static constexpr float kDragThreshold = 10;

  void SetBackend(std::unique_ptr<UiBackend> backend) { backend_ = std::move(backend); }
  UiBackend* backend() const { return backend_.get(); }

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);

  // Enabled graphics on objects active in the hierarchy, in drawing order,
  // fully transparent ones left out.
  std::vector<UiDrawItem> CollectDrawList() const;
  // The same into out, reusing its storage (the frame's own list).
  void CollectDrawList(std::vector<UiDrawItem>& out) const;
  // Every enabled graphic in drawing order, transparent ones included.
  const std::vector<Graphic*>& drawOrder() const;
  // The top-most raycast target under a screen point: active, on a
  // RectTransform, under no CanvasGroup with alpha 0 or blocksRaycasts off.
  // nullptr when the point hits nothing.
  Graphic* Raycast(Vector2 screenPos) const;
  // The Button that takes a tap on a hit graphic (on its object or the
  // nearest above), nullptr when none.
  static Button* ButtonFor(const Graphic* hit);
  static ScrollRect* ScrollRectFor(const Graphic* hit);
  static Slider* SliderFor(const Graphic* hit);

  // Registration from the widgets' OnEnable/OnDisable.
  void AddGraphic(Graphic& g);
  void RemoveGraphic(Graphic& g);
  void AddCanvas(Canvas& c);
  void RemoveCanvas(Canvas& c);
  void AddScrollRect(ScrollRect& s);
  void RemoveScrollRect(ScrollRect& s);
  uint64_t NextCanvasLoadOrder() { return ++canvasLoads_; }
  // Something the kept order depends on changed (a CanvasGroup came or went).
  void MarkDirty() { dirty_ = true; }

  void PreUpdate() override;
  void Render() override;

 private:
  struct Press {
    int fingerId = -1;
    Vector2 start;
    Ref<Button> button;
    Ref<ScrollRect> scroll;
    Ref<Slider> slider;  // a press on a slider moves its value, nothing else
    bool dragging = false;
  };
  // What a frame needs of one graphic, found once per rebuild.
  struct Entry {
    Graphic* graphic;
    const Canvas* canvas;
    uint32_t groupsBegin, groupsEnd;  // its CanvasGroups in groups_
  };
  void EnsureOrder() const;
  void HandleTouch(const Touch& t);
  static void SlideTo(Slider& slider, Vector2 screenPos);
  float AlphaOf(const Entry& e) const;
  bool RaycastAllowed(const Entry& e) const;

  static UiSystem* current_;
  std::unique_ptr<UiBackend> backend_;
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
  std::vector<Graphic*> graphics_;
  std::vector<Canvas*> canvases_;
  std::vector<ScrollRect*> scrollRects_;
  uint64_t canvasLoads_ = 0;
  std::vector<Press> presses_;
  std::vector<Touch> frameTouches_;
  std::vector<UiDrawItem> items_;

  // The sorted order, rebuilt when something it depends on changed.
  mutable std::vector<Graphic*> order_;
  mutable std::vector<Entry> entries_;
  mutable std::vector<CanvasGroup*> groups_;
  mutable std::vector<int> sortingSeen_;  // canvases_' sortingOrder at the rebuild
  mutable uint64_t hierarchySeen_ = 0;
  mutable bool dirty_ = true;
};

}  // namespace prowl
