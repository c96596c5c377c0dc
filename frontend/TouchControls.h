#pragma once
// The on-screen controls of a phone: a joystick at the bottom left, a look
// pad over the right half, and buttons for jump, attack, special, sprint and
// howl. A touch or the mouse (as finger 0) works them. Pure layout and
// state: the window draws them, the input layer reads them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"

namespace prowl::frontend {

class TouchControls {
 public:
  struct ButtonSpec {
    const char* label;
    KeyCode key;        // the key it holds (None for "Jump")
    const char* button; // the named button it holds, or nullptr
    Vector2 center;     // pixels from the bottom left
    float radius;
  };

  // Lays the controls out for a screen of width x height pixels.
  void Layout(int width, int height);
  bool visible() const { return visible_; }
  void SetVisible(bool v);

  // Returns true when the pointer went to a control (the UI must not get it).
  bool Down(int id, Vector2 p);
  bool Move(int id, Vector2 p);
  bool Up(int id, Vector2 p);

  // -1..1 of the joystick (x right, y up).
  Vector2 stick() const;
  // Look movement in pixels since the last call, then cleared.
  Vector2 TakeLook();
  // Buttons held now, parallel to buttons().
  const std::vector<ButtonSpec>& buttons() const { return buttons_; }
  bool held(size_t button) const { return held_[button] >= 0; }

  // For drawing.
  Vector2 stickBase() const { return stickBase_; }
  float stickRadius() const { return stickRadius_; }
  Vector2 stickKnob() const;

 private:
  std::vector<ButtonSpec> buttons_;
  std::array<int, 8> held_{-1, -1, -1, -1, -1, -1, -1, -1};  // finger on each button
  Vector2 stickBase_{};
  float stickRadius_ = 80;
  int stickFinger_ = -1;
  Vector2 stickAt_{};
  int lookFinger_ = -1;
  Vector2 lookLast_{};
  Vector2 look_{};
  float lookLeft_ = 640;  // the look pad covers x >= lookLeft_
  bool visible_ = false;
};

}  // namespace prowl::frontend
