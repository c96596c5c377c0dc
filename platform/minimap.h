#pragma once
// Markers on the minimap: an icon and, optionally, a circle around it (an
// area to reach or to avoid). The headless program keeps their state; the
// desktop minimap draws it.
// Main thread only: other threads reach the engine through platform/mainthread.h.
#include "platform/engine.h"

namespace prowl {

class MinimapMarker : public Component {
 public:
  // Content fields.
  bool showCircleArea = true;
  bool visible = true;

  void HideCircleArea() { showCircleArea = false; }
  void ShowCircleArea() { showCircleArea = true; }
  // Hides the whole marker (icon and circle); the object stays active.
  void Hide() { visible = false; }
  void Show() { visible = true; }
  // Drawn now: visible, enabled and on an active object.
  bool shown() const { return visible && isActiveAndEnabled(); }
};

}  // namespace prowl
