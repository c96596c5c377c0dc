#pragma once
// Keyboard, mouse, gamepad and touch mapped onto the touch-input layer.
//
//   WASD / arrows      "Horizontal", "Vertical"
//   mouse (captured)   "Mouse X", "Mouse Y"
//   Space              "Jump" (and the Space key)
//   F / P / H          normal attack / special attack / howl keys
//   left Shift         sprint key
//   Escape             the back key (also lets the mouse go)
//   gamepad            left stick moves, right stick looks, A jump, X attack,
//                      Y special, B howl, left shoulder or trigger sprint,
//                      Start / Back the back key
//   touch or mouse     the on-screen joystick, look pad and buttons
//
// SDL events come in between frames; presses are queued on the input layer
// and take effect at the next frame start, as every other input does.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>
#include <functional>

#include "frontend/TouchControls.h"
#include "platform/input.h"
#include "platform/math.h"

namespace prowl {
class InputSystem;
}

namespace prowl::frontend {

class DesktopInput {
 public:
  // Mouse movement in pixels to "Mouse X"/"Mouse Y" units per frame.
  static constexpr float kMouseScale = 0.1f;
  // Right stick at full tilt, in the same units per frame.
  static constexpr float kStickLook = 2.0f;
  static constexpr float kStickDeadZone = 0.2f;

  explicit DesktopInput(InputSystem& input);
  ~DesktopInput();

  // Where the on-screen controls are and whether they show; the window
  // size in pixels. Pointer coordinates are bottom-left based.
  void SetScreen(int width, int height) { width_ = width, height_ = height; }
  TouchControls& touch() { return touch_; }
  // Called with taps that no on-screen control took: the UI gets them.
  using PointerFn = std::function<void(int id, Vector2 position, int phase)>;  // 0 down, 1 move, 2 up
  void SetPointerSink(PointerFn sink) { pointerSink_ = std::move(sink); }
  // The sink the window uses: pointers into the input layer, where the UI
  // system hit-tests them as taps and drags.
  static PointerFn ToInputLayer(InputSystem& input);

  // Handles one SDL event; returns false for events it does not use.
  bool Handle(const SDL_Event& event);
  // Before each Tick: the axes from what is held now.
  void UpdateAxes();
  // Window lost focus: nothing stays held.
  void ReleaseEverything();

  bool mouseCaptured() const { return captured_; }
  void SetMouseCapture(bool on);

  // The layer's key for an SDL key, KeyCode::None when it has none.
  static KeyCode MapKey(SDL_Keycode key);

 private:
  // Several sources (keyboard, pad, touch) may hold one key: the layer
  // hears the first press and the last release.
  void Hold(KeyCode key, uint8_t source, bool down);
  void Pad(SDL_GameControllerButton button, bool down);
  void SyncTouchButtons();
  void SetAxisIfChanged(int slot, const char* name, float value);
  float PadAxis(SDL_GameControllerAxis axis) const;
  Vector2 ToScreen(int x, int y) const { return {static_cast<float>(x), static_cast<float>(height_ - y)}; }
  void PointerDown(int id, Vector2 p);
  void PointerMove(int id, Vector2 p);
  void PointerUp(int id, Vector2 p);

  InputSystem& input_;
  TouchControls touch_;
  PointerFn pointerSink_;
  SDL_GameController* pad_ = nullptr;
  std::array<uint8_t, static_cast<size_t>(KeyCode::Count)> holders_{};
  std::vector<bool> touchHeld_;
  std::array<float, 4> lastAxes_{};  // Horizontal, Vertical, Mouse X, Mouse Y as last written
  bool captured_ = false;
  float mouseDx_ = 0, mouseDy_ = 0;
  bool padTriggerSprint_ = false;
  int width_ = 1280, height_ = 720;
};

}  // namespace prowl::frontend
