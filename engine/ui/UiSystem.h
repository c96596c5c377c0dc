#pragma once
// The ui kind's frame part: once a frame, after LateUpdate, it hands the
// visible graphics to a backend that draws them. Headless there is no
// backend and Render costs nothing; the desktop renderer plugs one in.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/ui.h"

namespace prowl {

struct UiDrawItem {
  const Graphic* graphic = nullptr;
  // color.a times the alphas of the CanvasGroups above.
  float alpha = 1;
};

class UiBackend {
 public:
  virtual ~UiBackend() = default;
  // Graphics in drawing order (scene order, parents before children).
  virtual void Draw(const std::vector<UiDrawItem>& items) = 0;
};

class UiSystem : public System {
 public:
  void SetBackend(std::unique_ptr<UiBackend> backend) { backend_ = std::move(backend); }
  UiBackend* backend() const { return backend_.get(); }
  // Enabled graphics on objects active in the hierarchy, fully transparent
  // ones left out.
  std::vector<UiDrawItem> CollectDrawList() const;
  void Render() override;

 private:
  std::unique_ptr<UiBackend> backend_;
  mutable std::vector<UiDrawItem> items_;
};

}  // namespace prowl
