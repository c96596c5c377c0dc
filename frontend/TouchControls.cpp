/*
 * Tracks which finger works which on-screen control and turns its movement into stick, look and
 * button state. Down assigns a finger to a control, Move and Up then follow it by id wherever it
 * goes, and readers poll the result. An id of -1 marks a free control, so real ids must not be
 * negative.
 */
#include "frontend/TouchControls.h"

#include <algorithm>

namespace prowl::frontend {

void TouchControls::Layout(int width, int height) {
  // The shorter side counts: 1920 x 1080 gives 1.5 and a stick radius of 127.5.
  const float s = std::min(width, height) / 720.0f;  // scale with the screen
  stickRadius_ = 85 * s;
  stickBase_ = {150 * s, 150 * s};
  lookLeft_ = width * 0.5f;
  const float w = static_cast<float>(width);
  buttons_ = {
      {"JUMP", KeyCode::Space, "Jump", {w - 110 * s, 110 * s}, 58 * s},
      {"ATTACK", KeyCode::F, nullptr, {w - 250 * s, 90 * s}, 50 * s},
      {"SPECIAL", KeyCode::P, nullptr, {w - 95 * s, 250 * s}, 50 * s},
      {"SPRINT", KeyCode::LeftShift, nullptr, {w - 370 * s, 75 * s}, 42 * s},
      {"HOWL", KeyCode::H, nullptr, {w - 80 * s, 370 * s}, 40 * s},
  };
}

void TouchControls::SetVisible(bool v) {
  visible_ = v;
  // Lets go of the controls, since Down ignores touches while hidden.
  if (!v) {
    held_.fill(-1);
    stickFinger_ = lookFinger_ = -1;
  }
}

bool TouchControls::Down(int id, Vector2 p) {
  if (!visible_) return false;
  // Buttons come first because they lie inside the look pad's half.
  for (size_t i = 0; i < buttons_.size(); ++i)
    if ((p - buttons_[i].center).magnitude() <= buttons_[i].radius) {
      held_[i] = id;
      return true;
    }
  // The stick takes a generous area around its base.
  if (stickFinger_ < 0 && (p - stickBase_).magnitude() <= stickRadius_ * 1.6f) {
    stickFinger_ = id;
    stickAt_ = p;
    return true;
  }
  if (lookFinger_ < 0 && p.x >= lookLeft_) {
    lookFinger_ = id;
    lookLast_ = p;
    return true;
  }
  return false;
}

bool TouchControls::Move(int id, Vector2 p) {
  if (id == stickFinger_) {
    stickAt_ = p;
    return true;
  }
  if (id == lookFinger_) {
    // Adds up across events until TakeLook collects it.
    look_ = look_ + (p - lookLast_);
    lookLast_ = p;
    return true;
  }
  for (int f : held_)
    if (f == id) return true;
  return false;
}

bool TouchControls::Up(int id, Vector2 p) {
  // Applies the last movement before the finger is released.
  bool used = Move(id, p);
  if (id == stickFinger_) stickFinger_ = -1;
  if (id == lookFinger_) lookFinger_ = -1;
  for (int& f : held_)
    if (f == id) f = -1, used = true;
  return used;
}

Vector2 TouchControls::stick() const {
  if (stickFinger_ < 0) return {};
  Vector2 d = (stickAt_ - stickBase_) * (1.0f / stickRadius_);
  const float m = d.magnitude();
  // Limits the length, not each axis, so diagonals are no stronger: twice the radius gives 1, half
  // gives 0.5.
  return m > 1 ? d * (1 / m) : d;
}

Vector2 TouchControls::stickKnob() const { return stickBase_ + stick() * stickRadius_; }

Vector2 TouchControls::TakeLook() {
  Vector2 l = look_;
  look_ = {};
  return l;
}

}  // namespace prowl::frontend
