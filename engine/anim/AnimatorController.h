#pragma once
// A controller asset as loaded from animators/<name>.json: parameters,
// layer-0 states with their clips and events, and transitions. Immutable
// once loaded; Animators share it.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/animation.h"
#include "platform/registry.h"

namespace prowl {

struct AnimatorParameter {
  std::string name;
  int id = 0;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  // Bools and triggers use b, ints i, floats f.
  bool b = false;
  int i = 0;
  float f = 0;
};

struct AnimatorClipEvent {
  float time = 0;  // normalised, 0..1
  std::string op;
  OpArg arg;  // kind None when the event has no argument
  std::string pointer;  // JSON pointer of the event in its file, for messages
};

struct AnimatorStateDef {
  std::string name;
  int id = 0;
  float length = 1;  // seconds, > 0
  bool loop = false;
  float speed = 1;          // >= 0
  int speedParameter = -1;  // float parameter multiplying the speed
  std::vector<AnimatorClipEvent> events;  // sorted by time
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = 0;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised
  float duration = 0;  // kept for content; headless changes state at once
  bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorController {
  std::string name;
  std::string file;  // as messages name it: "animators/Tiger.json"
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorStateDef> states;
  int defaultState = 0;
  // Checked first, in file order; then the current state's own.
  std::vector<AnimatorTransition> anyTransitions;
  std::vector<std::vector<AnimatorTransition>> stateTransitions;  // per state

  // -1 when absent.
  int FindParameter(const std::string& n) const;
  int FindParameter(int id) const;
  int FindState(const std::string& n) const;

  std::unordered_map<int, int> parameterById;
  std::unordered_map<std::string, int> stateByName;
};

// A parsed controller, or the reason it is bad:
// "<file>: <json path>: <what was expected>".
struct AnimatorControllerLoad {
  std::shared_ptr<const AnimatorController> controller;
  std::string error;
};

// fileLabel names the file in messages ("animators/Tiger.json").
AnimatorControllerLoad ParseAnimatorController(const std::string& name, const std::string& fileLabel,
                                               const std::string& text);
AnimatorControllerLoad LoadAnimatorController(const std::string& name, const std::filesystem::path& contentDir);

}  // namespace prowl
