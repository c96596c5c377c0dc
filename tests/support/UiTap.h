#pragma once
// Tapping the UI by screen position, as a finger would: the pointer goes
// through the input layer and the UI system's hit-test, never straight to
// a button.
#include <string>

#include "engine/core/Engine.h"
#include "platform/math.h"

namespace prowl {

// The frame step the helpers tick with.
inline constexpr float kTapFrameDt = 1.0f / 60.0f;

// The screen centre of a widget's rectangle ({-1, -1} without a
// RectTransform).
Vector2 CenterOf(GameObject& widget);
// Finger 0 down, one frame, up, one frame.
void TapAt(Engine& engine, Vector2 screenPos);
// Taps the centre of the object at path in the loaded scenes. False (and
// no tap) when it is not found, not active, has no RectTransform, sits
// under a fully transparent group or has an empty rectangle.
bool TapObject(Engine& engine, const std::string& path);
// Finger 0 down at from, moved to `to` in `steps` frames, up there.
void DragFrom(Engine& engine, Vector2 from, Vector2 to, int steps = 5);

}  // namespace prowl
