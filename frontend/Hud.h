#pragma once
// What the window adds over the game's own UI: the minimap and the
// on-screen touch controls.
#include "frontend/DrawList.h"
#include "frontend/Painter2D.h"
#include "frontend/TouchControls.h"

namespace prowl::frontend {

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;  // pixels, bottom-left origin
};

// Markers around the player, north up, in the rectangle; `alpha` is the
// minimap's canvas-group alpha.
void DrawMinimap(Painter2D& painter, const DrawList& list, ScreenRect rect, float alpha, float worldRadius = 60);

void DrawTouchControls(Painter2D& painter, const TouchControls& touch);

}  // namespace prowl::frontend
