#pragma once
// The state behind Input::: axes, buttons and keys. Tests script it; the
// touch controls and the desktop keyboard/mouse/gamepad layer call the same
// Press/Release/SetAxis.
//
// Presses and releases are queued and take effect at the start of the next
// frame, so every reading is steady for a whole frame. Pointers (touches,
// the mouse as finger 0) are queued the same way; finger 0 also drives the
// Mouse0 key.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/input.h"

namespace prowl {

class InputSystem final : public System {
 public:
  // Held, and the edges of the current frame.
  struct State {
    bool held = false;
    bool down = false;
    bool up = false;
  };

  // Axes are levels, not edges: a value is read at once and stays until
  // set again.
  void SetAxis(const std::string& name, float value) { axes_[name] = value; }
  void PressButton(const std::string& name) { pending_.push_back({name, KeyCode::None, true}); }
  void ReleaseButton(const std::string& name) { pending_.push_back({name, KeyCode::None, false}); }
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  // Releases everything held and zeroes the axes (focus lost, pause menu);
  // touches in progress end as Canceled.
  void ReleaseAll();

  // Screen pixels, origin bottom-left (a window's y counts down: pass
  // Screen::height() - y). The mouse is finger 0. A press of a finger
  // already down moves it; a move or release of a finger not down is
  // ignored (a move of finger 0 still updates the mouse position);
  // positions that are not finite are dropped. At most kMaxTouches fingers
  // are down at once.
  static constexpr size_t kMaxTouches = 10;
  void PointerDown(int id, Vector2 pos);
  void PointerMove(int id, Vector2 pos);
  void PointerUp(int id, Vector2 pos);
  const std::vector<Touch>& touches() const { return touches_; }
  Vector2 mousePosition() const { return mousePosition_; }

  float Axis(const std::string& name) const;
  State Button(const std::string& name) const;
  State Key(KeyCode key) const;
  bool AnyHeld() const;
  bool AnyDown() const;

  void BeginFrame() override;

 private:
  struct Change {
    std::string button;  // empty for a key
    KeyCode key;
    bool press;
  };
  static void Apply(State& s, bool press);
  enum class PointerKind { Down, Move, Up, Cancel };
  struct PointerChange {
    int id;
    Vector2 pos;
    PointerKind kind;
  };
  void ApplyPointers();
  // false when the change must wait for the next frame.
  bool ApplyPointer(const PointerChange& c);

  std::unordered_map<std::string, float> axes_;
  std::unordered_map<std::string, State> buttons_;
  std::array<State, static_cast<size_t>(KeyCode::Count)> keys_{};
  std::vector<Change> pending_;
  std::vector<PointerChange> pendingPointers_;
  std::vector<Touch> touches_;
  Vector2 mousePosition_;
};

}  // namespace prowl
