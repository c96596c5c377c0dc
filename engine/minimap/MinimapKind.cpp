#include "engine/core/Engine.h"
#include "platform/minimap.h"
#include "platform/registry.h"

namespace prowl {

// State only: the desktop minimap reads the markers from the scene.
void RegisterMinimapKind(Engine& engine) {
  engine.registry()
      .Component<MinimapMarker>("MinimapMarker")
      .Field("showCircleArea", &MinimapMarker::showCircleArea)
      .Field("visible", &MinimapMarker::visible)
      .Op("HideCircleArea", &MinimapMarker::HideCircleArea)
      .Op("ShowCircleArea", &MinimapMarker::ShowCircleArea)
      .Op("Hide", &MinimapMarker::Hide)
      .Op("Show", &MinimapMarker::Show);
}

}  // namespace prowl
