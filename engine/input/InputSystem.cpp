/*
 * Queues input changes as they arrive and turns them into state that holds still for a whole
 * frame. BeginFrame first clears the previous frame's edges, then plays the queued key and button
 * changes, then the queued pointer changes. Pointer changes go through ApplyPointer, which may
 * refuse one until the next frame so that no touch phase is skipped. Finger 0 also sets the mouse
 * position and drives Mouse0 through the same Apply as real keys. Axes bypass the queues.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

namespace prowl {

namespace {
bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }
bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool Over(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

void InputSystem::PressKey(KeyCode key) {
  if (ValidKey(key)) pending_.push_back({{}, key, true});
}

void InputSystem::ReleaseKey(KeyCode key) {
  if (ValidKey(key)) pending_.push_back({{}, key, false});
}

// Releases are queued and show at the next BeginFrame, while the axes drop to zero at once.
void InputSystem::ReleaseAll() {
  for (auto& [name, s] : buttons_)
    if (s.held) pending_.push_back({name, KeyCode::None, false});
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i].held) pending_.push_back({{}, static_cast<KeyCode>(i), false});
  for (auto& [name, v] : axes_) v = 0;
  std::vector<int> fingers;
  for (const Touch& t : touches_)
    if (!Over(t)) fingers.push_back(t.fingerId);
  // A finger whose Down is still queued is not in touches_ yet, so it needs its own cancel behind
  // that Down. A finger found in both lists gets two cancels, and the second one is ignored.
  for (const PointerChange& c : pendingPointers_)
    if (c.kind == PointerKind::Down) fingers.push_back(c.id);
  // The ids are collected first because appending to pendingPointers_ while looping over it would
  // invalidate the iterators.
  for (int id : fingers) pendingPointers_.push_back({id, {}, PointerKind::Cancel});
}

void InputSystem::PointerDown(int id, Vector2 pos) {
  if (Finite(pos)) pendingPointers_.push_back({id, pos, PointerKind::Down});
}

void InputSystem::PointerMove(int id, Vector2 pos) {
  if (Finite(pos)) pendingPointers_.push_back({id, pos, PointerKind::Move});
}

void InputSystem::PointerUp(int id, Vector2 pos) {
  if (Finite(pos)) pendingPointers_.push_back({id, pos, PointerKind::Up});
}

bool InputSystem::ApplyPointer(const PointerChange& c) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == c.id; });
  Touch* t = it == touches_.end() ? nullptr : &*it;
  const bool mouse = c.id == 0;
  auto moveTo = [&](Vector2 pos) {
    // Deltas add up, so two moves of 3 and 4 pixels in one frame report 7.
    t->deltaPosition = t->deltaPosition + (pos - t->position);
    t->position = pos;
  };
  switch (c.kind) {
    case PointerKind::Down:
      if (t && Over(*t)) return false;  // lifted this frame: the new press shows next frame
      if (mouse) mousePosition_ = c.pos;
      if (t) {
        moveTo(c.pos);
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        return true;
      }
      // With the list full the press is consumed, not kept waiting; later moves and the lift of
      // that finger find no touch and do nothing.
      if (touches_.size() >= kMaxTouches) return true;
      touches_.push_back({c.id, c.pos, {}, TouchPhase::Began});
      if (mouse) Apply(keys_[static_cast<size_t>(KeyCode::Mouse0)], true);
      return true;
    case PointerKind::Move:
      if (mouse) mousePosition_ = c.pos;
      if (!t || Over(*t)) return true;
      moveTo(c.pos);
      if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
      return true;
    case PointerKind::Up:
    case PointerKind::Cancel:
      if (!t || Over(*t)) return true;
      // For a Down and Up queued together, frame N shows Began, N+1 shows Ended and N+2 drops the
      // touch. A further Down behind them is refused in N+1 and begins in N+2.
      if (t->phase == TouchPhase::Began) return false;  // pressed this frame: lifted next frame
      if (c.kind == PointerKind::Up) {
        if (mouse) mousePosition_ = c.pos;
        moveTo(c.pos);
      }
      t->phase = c.kind == PointerKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      if (mouse) Apply(keys_[static_cast<size_t>(KeyCode::Mouse0)], false);
      return true;
  }
  return true;
}

void InputSystem::ApplyPointers() {
  // Touches that ended last frame are gone; the rest hold still until moved.
  std::erase_if(touches_, Over);
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // A finger whose change must wait keeps all its later changes waiting
  // too, in order; other fingers go on.
  std::vector<PointerChange> later;
  std::vector<int> waiting;
  for (const PointerChange& c : pendingPointers_) {
    const bool held = std::find(waiting.begin(), waiting.end(), c.id) != waiting.end();
    // The held test comes first, so a waiting finger's later changes never reach ApplyPointer and
    // cannot overtake the refused one.
    if (held || !ApplyPointer(c)) {
      later.push_back(c);
      if (!held) waiting.push_back(c.id);
    }
  }
  pendingPointers_ = std::move(later);
}

float InputSystem::Axis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

InputSystem::State InputSystem::Button(const std::string& name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? State{} : it->second;
}

InputSystem::State InputSystem::Key(KeyCode key) const {
  return ValidKey(key) ? keys_[static_cast<size_t>(key)] : State{};
}

bool InputSystem::AnyHeld() const {
  auto held = [](const State& s) { return s.held; };
  return std::any_of(keys_.begin(), keys_.end(), held) ||
         std::any_of(buttons_.begin(), buttons_.end(), [&](const auto& b) { return held(b.second); });
}

bool InputSystem::AnyDown() const {
  auto down = [](const State& s) { return s.down; };
  return std::any_of(keys_.begin(), keys_.end(), down) ||
         std::any_of(buttons_.begin(), buttons_.end(), [&](const auto& b) { return down(b.second); });
}

void InputSystem::Apply(State& s, bool press) {
  // A repeated press (key repeat) or a stray release changes nothing.
  if (press == s.held) return;
  // Only the edge for this change is set; the other stays, so a press and release in one frame
  // leave both down and up true with held false.
  s.held = press;
  (press ? s.down : s.up) = true;
}

void InputSystem::BeginFrame() {
  for (auto& [name, s] : buttons_) s.down = s.up = false;
  for (State& s : keys_) s.down = s.up = false;
  // In arrival order, so a tap (press then release) shows both edges.
  for (const Change& c : pending_) {
    // PressKey and ReleaseKey have already dropped keys outside the array. A button gets its entry
    // here on its first change.
    State& s = c.button.empty() ? keys_[static_cast<size_t>(c.key)] : buttons_[c.button];
    Apply(s, c.press);
  }
  pending_.clear();
  // This must follow the clearing of the key edges above, or a Mouse0 edge set by a pointer would
  // be wiped before anyone read it.
  ApplyPointers();
}

}  // namespace prowl
