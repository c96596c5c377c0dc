/*
 * Reads timed input changes from text and plays them into the InputSystem. Parse turns each line
 * into an InputChange and stops at the first fault with source and line number, so a script is
 * accepted whole or not at all. The times never decrease, which lets InputScriptPlayer walk the
 * list once with a single index.
 */
#include "engine/input/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "platform/app.h"
#include "platform/ui.h"

namespace prowl {

namespace {

bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it, so an old error would spoil a good
  // number.
  errno = 0;
  out = std::strtod(text.c_str(), &end);
  // The whole text must be used up: "1.5s" stops at the s and fails. The finite test refuses "inf"
  // and "nan", which strtod accepts.
  return errno == 0 && *end == '\0' && std::isfinite(out);
}

std::optional<KeyCode> KeyNamed(const std::string& name) {
  // Starts after None, so a script cannot press "None".
  for (int i = static_cast<int>(KeyCode::None) + 1; i < static_cast<int>(KeyCode::Count); ++i)
    if (name == KeyCodeName(static_cast<KeyCode>(i))) return static_cast<KeyCode>(i);
  return std::nullopt;
}

std::string Trim(const std::string& s) {
  // Stripping the carriage return lets files with Windows line ends parse on any platform.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Parses one non-empty line; returns the fault, empty when none.
std::string ParseLine(const std::string& text, InputChange& c) {
  std::istringstream words(text);
  std::string time, kind;
  words >> time >> kind;
  if (!ParseNumber(time, c.time) || c.time < 0)
    return "expected a time in seconds (a number >= 0) first, got \"" + time + "\"";
  if (kind.empty()) return "expected a change (axis, button, key or click) after the time";

  // Takes the rest of the line as the path, so object names may contain spaces; the other kinds
  // take single words.
  if (kind == "click") {
    std::string rest;
    std::getline(words, rest);
    c.kind = InputChange::Kind::Click;
    c.name = Trim(rest);
    if (c.name.empty()) return "click needs the path of a button object";
    return {};
  }

  std::string name, value, extra;
  words >> name >> value >> extra;
  if (!extra.empty()) return "unexpected \"" + extra + "\" after the " + kind + " change";
  // An unknown kind returns nothing here and falls through to the last message, which lists the
  // valid kinds.
  if (name.empty() || value.empty()) {
    if (kind == "axis") return "expected \"axis <name> <value>\"";
    if (kind == "button") return "expected \"button <name> down|up\"";
    if (kind == "key") return "expected \"key <KeyCode> down|up\"";
  }
  if (kind == "axis") {
    double v = 0;
    if (!ParseNumber(value, v) || std::fabs(v) > 1e6) return "expected an axis value (a number), got \"" + value + "\"";
    c.kind = InputChange::Kind::Axis;
    c.name = name;
    c.value = static_cast<float>(v);
    return {};
  }
  if (kind == "button" || kind == "key") {
    if (value != "down" && value != "up") return "expected down or up, got \"" + value + "\"";
    c.press = value == "down";
    c.name = name;
    if (kind == "button") {
      c.kind = InputChange::Kind::Button;
      return {};
    }
    std::optional<KeyCode> key = KeyNamed(name);
    if (!key) return "unknown key \"" + name + "\" (keys are written as F, LeftShift, Escape, Alpha1 ...)";
    c.kind = InputChange::Kind::Key;
    c.key = *key;
    return {};
  }
  return "unknown change \"" + kind + "\" (expected axis, button, key or click)";
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::istream& in, const std::string& source, std::string& error) {
  InputScript script;
  script.source_ = source;
  std::string raw;
  int line = 0;
  double last = 0;
  while (std::getline(in, raw)) {
    ++line;
    // Text from # on is a comment, also inside a click path. Without a # the find gives npos and
    // the whole line is kept.
    const std::string text = Trim(raw.substr(0, raw.find('#')));
    if (text.empty()) continue;
    InputChange c;
    c.line = line;
    if (std::string fault = ParseLine(text, c); !fault.empty()) {
      error = source + ":" + std::to_string(line) + ": " + fault;
      return std::nullopt;
    }
    // Equal times are allowed and keep their file order. The first line is compared with 0, which
    // ParseLine already guarantees.
    if (c.time < last) {
      std::ostringstream msg;
      msg << source << ":" << line << ": time " << c.time << " is before the previous change's " << last;
      error = msg.str();
      return std::nullopt;
    }
    last = c.time;
    script.changes_.push_back(std::move(c));
  }
  // getline ends the loop alike at end of file and on a read error; only bad() tells them apart,
  // so a half-read script is not taken for a full one.
  if (in.bad()) {
    error = source + ": read error after line " + std::to_string(line);
    return std::nullopt;
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot open the input script";
    return std::nullopt;
  }
  return Parse(in, file.string(), error);
}

// Applies the changes due up to the given time, each once and in file order. If a key goes down at
// 1.0 and up at 1.02 and the next call comes at 1.1, both are applied in that call.
void InputScriptPlayer::Apply(double time) {
  InputSystem& input = Engine::Current().GetSystem<InputSystem>();
  const auto& changes = script_.changes();
  for (; next_ < changes.size() && changes[next_].time <= time; ++next_) {
    const InputChange& c = changes[next_];
    switch (c.kind) {
      case InputChange::Kind::Axis:
        input.SetAxis(c.name, c.value);
        break;
      case InputChange::Kind::Button:
        c.press ? input.PressButton(c.name) : input.ReleaseButton(c.name);
        break;
      case InputChange::Kind::Key:
        c.press ? input.PressKey(c.key) : input.ReleaseKey(c.key);
        break;
      case InputChange::Kind::Click: {
        GameObject* go = Find(c.name);
        Button* button = go ? go->GetComponent<Button>() : nullptr;
        // A missing object, an object without a Button and a refused click all count as a missed
        // tap; the script goes on after the warning.
        if (!button || !button->Click()) {
          ++missedClicks_;
          Log::Warning("input script " + script_.source() + ":" + std::to_string(c.line) + ": no button to tap at \"" +
                       c.name + "\"");
        }
        break;
      }
    }
  }
}

// Uses unscaled time, so slowing or stopping game time does not hold up the script.
void InputScriptPlayer::ApplyNow() { Apply(Engine::Current().unscaledTime()); }

}  // namespace prowl
