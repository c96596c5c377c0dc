/*
 * Answers the game's input questions by forwarding each to the InputSystem of the running engine,
 * and gives key codes their names. No input state is kept here, so the results depend on which
 * engine is current.
 */
#include <array>

#include "engine/input/InputSystem.h"

namespace prowl {

namespace {
// In the order of KeyCode.
constexpr std::array<const char*, static_cast<size_t>(KeyCode::Count)> kKeyNames = {
    "None",  "Backspace", "Tab", "Return", "Escape", "Space", "Delete", "UpArrow", "DownArrow", "RightArrow",
    "LeftArrow", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
    "JoystickButton0", "JoystickButton1", "JoystickButton2", "JoystickButton3",
    "JoystickButton4", "JoystickButton5", "JoystickButton6", "JoystickButton7", "Keypad0"};
// A missing name leaves a null at the end of the array, which this catches, and a surplus name
// does not compile. A swapped pair passes both, so new names must go in at their KeyCode position.
static_assert(kKeyNames.back() != nullptr, "every KeyCode needs a name");

InputSystem& Inputs() { return Engine::Current().GetSystem<InputSystem>(); }
}  // namespace

const char* KeyCodeName(KeyCode key) {
  // A negative code turns into a huge unsigned value, so the single upper bound check covers both
  // ends.
  auto i = static_cast<size_t>(key);
  return i < kKeyNames.size() ? kKeyNames[i] : "None";
}

namespace Input {
float GetAxis(const std::string& axisName) { return Inputs().Axis(axisName); }
// Gives the same value as GetAxis; neither adds smoothing here.
float GetAxisRaw(const std::string& axisName) { return Inputs().Axis(axisName); }
bool GetButton(const std::string& buttonName) { return Inputs().Button(buttonName).held; }
bool GetButtonDown(const std::string& buttonName) { return Inputs().Button(buttonName).down; }
bool GetButtonUp(const std::string& buttonName) { return Inputs().Button(buttonName).up; }
bool GetKey(KeyCode key) { return Inputs().Key(key).held; }
bool GetKeyDown(KeyCode key) { return Inputs().Key(key).down; }
bool GetKeyUp(KeyCode key) { return Inputs().Key(key).up; }
bool anyKey() { return Inputs().AnyHeld(); }
bool anyKeyDown() { return Inputs().AnyDown(); }
int touchCount() { return static_cast<int>(Inputs().touches().size()); }
Touch GetTouch(int index) {
  const std::vector<Touch>& touches = Inputs().touches();
  // The index is a position in the current touch list, valid from 0 to touchCount() - 1; others
  // give a default Touch.
  if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
  return touches[static_cast<size_t>(index)];
}
Vector2 mousePosition() { return Inputs().mousePosition(); }
}  // namespace Input

}  // namespace prowl
