#pragma once
// Player input: named axes, named buttons and keys.
//
// Buttons and keys have three readings: held, pressed this frame, released
// this frame. A press counts from the next frame: it reads as "down" for
// exactly that frame, as held until released, and its release reads as "up"
// for exactly one frame. A press and a release that both happen between two
// frames still read as down and up in the next frame (a quick tap is never
// lost). The touch controls, and on desktop the keyboard, mouse and gamepad,
// all feed this one layer.
//
// Pointers (fingers, and the mouse as finger 0) are in screen pixels,
// origin bottom-left (see platform/ui.h). A touch shows Began on the first
// frame after its press and Ended on the frame after its release, never
// both in one frame: a press and release between two frames show as Began,
// then Ended the frame after. A touch that ended is gone the next frame.
// Main thread only: other threads reach the engine through platform/mainthread.h.
#include <string>

#include "platform/math.h"

namespace prowl {

enum class KeyCode {
  None,
  Backspace,
  Tab,
  Return,
  Escape,
  Space,
  Delete,
  UpArrow,
  DownArrow,
  RightArrow,
  LeftArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Mouse0,  // left button
  Mouse1,  // right button
  Mouse2,  // middle button
  JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3,
  JoystickButton4, JoystickButton5, JoystickButton6, JoystickButton7,
  Count
};

// The name of a key as content writes it ("Escape", "A", "Alpha1"); "None"
// for values out of range.
const char* KeyCodeName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  Vector2 position;
  // Movement since the last frame.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Ended;
};

namespace Input {
// "Horizontal", "Vertical" (-1..1), "Mouse X", "Mouse Y" (this frame's
// movement) or any other name; an axis never set reads 0. The values arrive
// already analog, so GetAxis and GetAxisRaw agree.
float GetAxis(const std::string& axisName);
float GetAxisRaw(const std::string& axisName);

// "Jump", "Fire1" ... or any other name; a button never pressed reads false.
bool GetButton(const std::string& buttonName);
bool GetButtonDown(const std::string& buttonName);
bool GetButtonUp(const std::string& buttonName);

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);

// Any key or button held / pressed this frame.
bool anyKey();
bool anyKeyDown();

// Touches of this frame in the order the fingers went down; GetTouch out of
// range gives a Touch with fingerId -1.
int touchCount();
Touch GetTouch(int index);
// Where finger 0 (the mouse) was last seen.
Vector2 mousePosition();
}  // namespace Input

}  // namespace prowl
