#pragma once
// Where a frame is drawn. The headless program has none; the desktop
// renderer draws the scene as seen by the main camera.
namespace prowl {

class Camera;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Once per frame, after every camera driver ran; camera may be nullptr.
  virtual void DrawFrame(const Camera* camera) = 0;
};

}  // namespace prowl
