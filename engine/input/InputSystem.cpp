#include "engine/input/InputSystem.h"

#include <algorithm>

namespace prowl {

namespace {
bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }
}  // namespace

void InputSystem::PressKey(KeyCode key) {
  if (ValidKey(key)) pending_.push_back({{}, key, true});
}

void InputSystem::ReleaseKey(KeyCode key) {
  if (ValidKey(key)) pending_.push_back({{}, key, false});
}

void InputSystem::ReleaseAll() {
  for (auto& [name, s] : buttons_)
    if (s.held) pending_.push_back({name, KeyCode::None, false});
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i].held) pending_.push_back({{}, static_cast<KeyCode>(i), false});
  for (auto& [name, v] : axes_) v = 0;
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
  s.held = press;
  (press ? s.down : s.up) = true;
}

void InputSystem::BeginFrame() {
  for (auto& [name, s] : buttons_) s.down = s.up = false;
  for (State& s : keys_) s.down = s.up = false;
  // In arrival order, so a tap (press then release) shows both edges.
  for (const Change& c : pending_) {
    State& s = c.button.empty() ? keys_[static_cast<size_t>(c.key)] : buttons_[c.button];
    Apply(s, c.press);
  }
  pending_.clear();
}

}  // namespace prowl
