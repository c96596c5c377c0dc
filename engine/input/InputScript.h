#pragma once
// Scripted input: a small text file of timed changes on the input layer,
// played back frame by frame. Tests and `prowl --input FILE` use it to play
// a run the same way every time.
//
// One change per line, times in seconds of real time since the engine
// started (non-decreasing down the file):
//   <seconds> axis <name> <value>      e.g. 1.5 axis Vertical 1
//   <seconds> button <name> down|up    e.g. 2 button Jump down
//   <seconds> key <KeyCode> down|up    e.g. 3 key F down   (names as KeyCodeName)
//   <seconds> click <object path>      taps the Button there (Canvas/Panel/Ok)
// '#' starts a comment; blank lines are skipped. Any other line is an error
// that names the file and the line.
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"

namespace prowl {

struct InputChange {
  enum class Kind { Axis, Button, Key, Click };
  double time = 0;
  Kind kind = Kind::Axis;
  std::string name;  // axis, button or object path
  KeyCode key = KeyCode::None;
  float value = 0;  // axis value
  bool press = false;
  int line = 0;
};

class InputScript {
 public:
  // Parses a whole script; on a fault returns nothing and sets error to
  // "<source>:<line>: <what is wrong>".
  static std::optional<InputScript> Parse(std::istream& in, const std::string& source, std::string& error);
  static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);

  const std::vector<InputChange>& changes() const { return changes_; }
  const std::string& source() const { return source_; }

 private:
  std::string source_;
  std::vector<InputChange> changes_;
};

// Hands a script's changes to the running engine's input layer as their
// time comes. Call Apply before each Tick: presses then count from that
// frame, as a real touch between two frames would.
class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

  // Applies every change due at or before `time` (seconds of real time
  // since the engine started) that has not been applied yet.
  void Apply(double time);
  // Apply at the engine's current real time.
  void ApplyNow();
  bool finished() const { return next_ >= script_.changes().size(); }
  // Clicks that found no tappable button (each is also logged).
  int missedClicks() const { return missedClicks_; }

 private:
  InputScript script_;
  size_t next_ = 0;
  int missedClicks_ = 0;
};

}  // namespace prowl
