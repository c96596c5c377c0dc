/*
 * Turns SDL events and polled gamepad axes into key, button, axis and pointer calls on the input
 * layer. Handle runs for each event and routes keys through Hold, which merges the sources holding
 * the same key, while pointers go to the touch controls first and to the sink if those decline.
 * Mouse motion gathers between frames until UpdateAxes, called once before each tick, combines it
 * with keys, sticks and touch. UpdateAxes relies on the holder masks that Hold keeps, so events
 * must be handled before it.
 */
#include "frontend/DesktopInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"

namespace prowl::frontend {

namespace {
// The pad's trigger holds sprint apart from its shoulder button.
constexpr uint8_t kKeyboard = 1, kPad = 2, kTouch = 4, kMouse = 8, kPadTrigger = 16;
}  // namespace

DesktopInput::DesktopInput(InputSystem& input) : input_(input) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  // Opens the first usable controller and stops. Others are ignored while it is connected, since
  // the device-added case also opens one only when none is open.
  for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
    if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
}

DesktopInput::~DesktopInput() {
  if (pad_) SDL_GameControllerClose(pad_);
  if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
}

// The range cases rely on both enums numbering letters, digits and function keys in sequence:
// SDLK_c is two past SDLK_a, so it becomes KeyCode::A + 2.
KeyCode DesktopInput::MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

DesktopInput::PointerFn DesktopInput::ToInputLayer(InputSystem& input) {
  // The function keeps a reference to the input layer, which must outlive it.
  return [&input](int id, Vector2 p, int phase) {
    if (phase == 0)
      input.PointerDown(id, p);
    else if (phase == 1)
      input.PointerMove(id, p);
    else
      input.PointerUp(id, p);
  };
}

// Each source owns one bit of the key's mask, and only a change between zero and non-zero reaches
// the layer. With left Shift down on the keyboard (1), pulling the trigger makes 17; letting Shift
// go leaves 16 and sends nothing, and letting the trigger go gives 0 and sends the release.
void DesktopInput::Hold(KeyCode key, uint8_t source, bool down) {
  // Guards the array index below, and lets callers pass unmapped keys without checking them.
  if (key == KeyCode::None || key >= KeyCode::Count) return;
  uint8_t& mask = holders_[static_cast<size_t>(key)];
  const bool was = mask != 0;
  mask = down ? (mask | source) : (mask & ~source);
  const bool now = mask != 0;
  if (was == now) return;
  if (now) {
    input_.PressKey(key);
    // Done here so that whatever holds Space, such as the pad's A button, also drives Jump.
    if (key == KeyCode::Space) input_.PressButton("Jump");
  } else {
    input_.ReleaseKey(key);
    if (key == KeyCode::Space) input_.ReleaseButton("Jump");
  }
}

void DesktopInput::SetMouseCapture(bool on) {
  if (on == captured_) return;
  // Records capture only if SDL accepted it, so a refused request leaves the mouse working as a
  // pointer.
  captured_ = SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0 ? on : false;
  // Drops motion gathered in the old mode, which would otherwise turn the view at the next update.
  mouseDx_ = mouseDy_ = 0;
}

void DesktopInput::Pad(SDL_GameControllerButton b, bool down) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: Hold(KeyCode::Space, kPad, down); break;
    case SDL_CONTROLLER_BUTTON_X: Hold(KeyCode::F, kPad, down); break;
    case SDL_CONTROLLER_BUTTON_Y: Hold(KeyCode::P, kPad, down); break;
    case SDL_CONTROLLER_BUTTON_B: Hold(KeyCode::H, kPad, down); break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: Hold(KeyCode::LeftShift, kPad, down); break;
    case SDL_CONTROLLER_BUTTON_START:
    case SDL_CONTROLLER_BUTTON_BACK: Hold(KeyCode::Escape, kPad, down); break;
    default: break;
  }
  // The joystick buttons as the layer numbers them.
  if (b >= 0 && b < 8) {
    // Sent besides the named key above: the pad's X button, number 2 in SDL, holds both F and
    // JoystickButton2.
    const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + b);
    Hold(key, kPad, down);
  }
}

// Gives -1 to 1 for sticks, with a push of 0.6 becoming (0.6 - 0.2) / 0.8 = 0.5. The clamp also
// catches SDL's lowest value, -32768, which divides to just below -1.
float DesktopInput::PadAxis(SDL_GameControllerAxis axis) const {
  if (!pad_) return 0;
  const float v = SDL_GameControllerGetAxis(pad_, axis) / 32767.0f;
  if (std::fabs(v) < kStickDeadZone) return 0;
  // Rescaled past the dead zone so a light push starts from zero.
  return std::clamp((v - std::copysign(kStickDeadZone, v)) / (1 - kStickDeadZone), -1.0f, 1.0f);
}

void DesktopInput::PointerDown(int id, Vector2 p) {
  if (touch_.Down(id, p)) {
    SyncTouchButtons();
    return;
  }
  if (pointerSink_) pointerSink_(id, p, 0);
}

void DesktopInput::PointerMove(int id, Vector2 p) {
  if (touch_.Move(id, p)) return;
  if (pointerSink_) pointerSink_(id, p, 1);
}

void DesktopInput::PointerUp(int id, Vector2 p) {
  if (touch_.Up(id, p)) {
    SyncTouchButtons();
    return;
  }
  if (pointerSink_) pointerSink_(id, p, 2);
}

// Compares each on-screen button with its last known state and passes on only the changes. Runs
// after the touch controls take a down or an up, not after moves.
void DesktopInput::SyncTouchButtons() {
  const auto& buttons = touch_.buttons();
  touchHeld_.resize(buttons.size(), false);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const bool h = touch_.held(i);
    if (h != touchHeld_[i]) Hold(buttons[i].key, kTouch, h);
    touchHeld_[i] = h;
  }
}

bool DesktopInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;
      const bool down = e.type == SDL_KEYDOWN;
      const KeyCode key = MapKey(e.key.keysym.sym);
      // Frees the mouse, and the key still goes on to Hold as the back key.
      if (key == KeyCode::Escape && down) SetMouseCapture(false);
      Hold(key, kKeyboard, down);
      return key != KeyCode::None;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // touches arrive as finger events
      if (captured_) {
        // Several motion events can arrive in one frame, so they add up until UpdateAxes uses and
        // clears them.
        mouseDx_ += static_cast<float>(e.motion.xrel);
        mouseDy_ -= static_cast<float>(e.motion.yrel);  // screen y runs down, look y up
      } else {
        PointerMove(0, ToScreen(e.motion.x, e.motion.y));
      }
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also makes mouse events out of touches; handling those would count each touch twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      KeyCode key = e.button.button == SDL_BUTTON_LEFT    ? KeyCode::Mouse0
                    : e.button.button == SDL_BUTTON_RIGHT ? KeyCode::Mouse1
                                                          : KeyCode::Mouse2;
      // Uncaptured, the left button is finger 0, which the input layer turns
      // into Mouse0 itself.
      if (key != KeyCode::Mouse0 || captured_) Hold(key, kMouse, down);
      // The right button toggles mouse look, but only while the on-screen controls are showing. It
      // is also held as Mouse1 above.
      if (e.button.button == SDL_BUTTON_RIGHT && down && touch_.visible()) SetMouseCapture(!captured_);
      if (e.button.button != SDL_BUTTON_LEFT || captured_) return true;
      const Vector2 p = ToScreen(e.button.x, e.button.y);
      down ? PointerDown(0, p) : PointerUp(0, p);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger ids above the mouse's 0.
      const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
      // SDL gives fingers as fractions from the top left. At 1280 by 720, (0.5, 0.25) becomes
      // (640, 540) measured from the bottom left.
      const Vector2 p{e.tfinger.x * width_, (1 - e.tfinger.y) * height_};
      if (e.type == SDL_FINGERDOWN) PointerDown(id, p);
      else if (e.type == SDL_FINGERMOTION) PointerMove(id, p);
      else PointerUp(id, p);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one it is an instance id,
      // hence the different lookup below.
      if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        // An unplugged pad sends no more releases, so its bits are cleared here. Both are cleared
        // because shoulder and trigger can hold sprint together; a key the keyboard also holds
        // stays down.
        for (size_t k = 0; k < holders_.size(); ++k)
          if (holders_[k] & (kPad | kPadTrigger)) {
            Hold(static_cast<KeyCode>(k), kPad, false);
            Hold(static_cast<KeyCode>(k), kPadTrigger, false);
          }
        // Lets a pull on the next pad count as a new change.
        padTriggerSprint_ = false;
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Pad(static_cast<SDL_GameControllerButton>(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    default:
      return false;
  }
}

void DesktopInput::SetAxisIfChanged(int slot, const char* name, float value) {
  // Only what the devices change is written: an axis a script (or a test)
  // set stays until a device moves it.
  if (value == lastAxes_[slot]) return;
  lastAxes_[slot] = value;
  input_.SetAxis(name, value);
}

void DesktopInput::UpdateAxes() {
  auto held = [&](KeyCode k) { return holders_[static_cast<size_t>(k)] != 0 ? 1.0f : 0.0f; };
  const Vector2 stick = touch_.stick();
  // The maximum makes D and right arrow together count once, while opposite directions cancel to
  // 0.
  float h = std::max(held(KeyCode::D), held(KeyCode::RightArrow)) - std::max(held(KeyCode::A), held(KeyCode::LeftArrow));
  float v = std::max(held(KeyCode::W), held(KeyCode::UpArrow)) - std::max(held(KeyCode::S), held(KeyCode::DownArrow));
  h += PadAxis(SDL_CONTROLLER_AXIS_LEFTX) + stick.x;
  // SDL's stick y grows downwards, so it is negated to make up positive. The sum can pass 1, as
  // with W plus a half push, and is clamped below.
  v += -PadAxis(SDL_CONTROLLER_AXIS_LEFTY) + stick.y;
  SetAxisIfChanged(0, "Horizontal", std::clamp(h, -1.0f, 1.0f));
  SetAxisIfChanged(1, "Vertical", std::clamp(v, -1.0f, 1.0f));

  const Vector2 look = touch_.TakeLook();
  // Not clamped, so fast mouse movement turns faster: 30 pixels give 3.0, and a fully tilted stick
  // adds 2.0.
  const float lx = (mouseDx_ + look.x) * kMouseScale + PadAxis(SDL_CONTROLLER_AXIS_RIGHTX) * kStickLook;
  const float ly = (mouseDy_ + look.y) * kMouseScale - PadAxis(SDL_CONTROLLER_AXIS_RIGHTY) * kStickLook;
  SetAxisIfChanged(2, "Mouse X", lx);
  SetAxisIfChanged(3, "Mouse Y", ly);
  // Motion counts for one frame only; with no new movement the next update writes 0.
  mouseDx_ = mouseDy_ = 0;

  // A pulled left trigger sprints like the shoulder button.
  const bool trigger = PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 0.3f;
  // Acts on changes only. The 0.3 applies after dead-zone rescaling, so the trigger must be pulled
  // past about 0.44 of its travel.
  if (trigger != padTriggerSprint_) {
    padTriggerSprint_ = trigger;
    Hold(KeyCode::LeftShift, kPadTrigger, trigger);
  }
}

void DesktopInput::ReleaseEverything() {
  for (size_t k = 0; k < holders_.size(); ++k)
    if (holders_[k]) {
      // Reduces the mask to a single bit so that one Hold call releases the key whichever sources
      // held it: 3 becomes 1, then 0.
      holders_[k] = 1;
      Hold(static_cast<KeyCode>(k), 1, false);
    }
  const bool shown = touch_.visible();
  touch_.SetVisible(false);  // drops every finger
  touch_.SetVisible(shown);
  // The loop above has already released these keys, so the flags are simply cleared to match.
  touchHeld_.assign(touchHeld_.size(), false);
  SetMouseCapture(false);
}

}  // namespace prowl::frontend
