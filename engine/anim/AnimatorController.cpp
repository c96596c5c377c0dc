#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/ContentFile.h"

namespace prowl {

using nlohmann::json;

int AnimatorController::FindParameter(const std::string& n) const { return FindParameter(Animator::StringToHash(n)); }

int AnimatorController::FindParameter(int id) const {
  auto it = parameterById.find(id);
  return it == parameterById.end() ? -1 : it->second;
}

int AnimatorController::FindState(const std::string& n) const {
  auto it = stateByName.find(n);
  return it == stateByName.end() ? -1 : it->second;
}

namespace {

struct BadContent {
  std::string path;
  std::string what;
};

// A key as a JSON pointer step: "~" and "/" are escaped.
std::string PointerStep(const std::string& key) {
  std::string out;
  for (char ch : key) out += ch == '~' ? "~0" : ch == '/' ? "~1" : std::string(1, ch);
  return out;
}

// One place in the file: the value and its JSON pointer.
struct Node {
  const json& value;
  std::string path;

  [[noreturn]] void Fail(const std::string& what) const { throw BadContent{path.empty() ? "/" : path, what}; }

  bool Has(const char* key) const { return value.contains(key); }
  Node operator[](const char* key) const { return {value.at(key), path + "/" + key}; }
  Node operator[](size_t i) const { return {value.at(i), path + "/" + std::to_string(i)}; }

  void ExpectObject(std::initializer_list<const char*> keys) const {
    if (!value.is_object()) Fail("expected an object");
    for (auto& [k, v] : value.items()) {
      if (std::find_if(keys.begin(), keys.end(), [&](const char* a) { return k == a; }) != keys.end()) continue;
      std::string list;
      for (const char* a : keys) list += (list.empty() ? "" : ", ") + std::string(a);
      Node{v, path + "/" + PointerStep(k)}.Fail("unknown key (expected one of " + list + ")");
    }
  }
  const json& Array() const {
    if (!value.is_array()) Fail("expected a list");
    return value;
  }
  std::string String() const {
    if (!value.is_string()) Fail("expected a string");
    return value.get<std::string>();
  }
  std::string Name() const {
    std::string s = String();
    if (s.empty()) Fail("expected a non-empty name");
    return s;
  }
  float Number() const {
    if (!value.is_number()) Fail("expected a number");
    double d = value.get<double>();
    if (!(std::abs(d) <= std::numeric_limits<float>::max())) Fail("expected a number that fits a float");
    return static_cast<float>(d);
  }
  int Integer() const {
    if (!value.is_number_integer()) Fail("expected an integer");
    if (!FitsInt()) Fail("expected an integer that fits 32 bits");
    return value.get<int>();
  }
  bool FitsInt() const {
    return value.is_number_unsigned() ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()}
                                      : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                            value.get<int64_t>() <= std::numeric_limits<int>::max();
  }
  bool Bool() const {
    if (!value.is_boolean()) Fail("expected true or false");
    return value.get<bool>();
  }
};

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

AnimatorParameter ReadParameter(const Node& n) {
  n.ExpectObject({"name", "type", "default"});
  if (!n.Has("name")) n.Fail("expected a \"name\"");
  if (!n.Has("type")) n.Fail("expected a \"type\"");
  AnimatorParameter p;
  p.name = n["name"].Name();
  p.id = Animator::StringToHash(p.name);
  Node type = n["type"];
  std::string t = type.String();
  if (t == "bool")
    p.type = AnimatorParameterType::Bool;
  else if (t == "int")
    p.type = AnimatorParameterType::Int;
  else if (t == "float")
    p.type = AnimatorParameterType::Float;
  else if (t == "trigger")
    p.type = AnimatorParameterType::Trigger;
  else
    type.Fail("expected one of bool, int, float, trigger (got \"" + t + "\")");
  if (n.Has("default")) {
    Node d = n["default"];
    switch (p.type) {
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger: p.b = d.Bool(); break;
      case AnimatorParameterType::Int: p.i = d.Integer(); break;
      case AnimatorParameterType::Float: p.f = d.Number(); break;
    }
  }
  return p;
}

OpArg ReadArg(const Node& n) {
  OpArg a;
  const json& v = n.value;
  if (v.is_boolean()) {
    a.kind = OpArg::Kind::Bool;
    a.b = v.get<bool>();
  } else if (v.is_number_integer()) {
    if (!n.FitsInt()) n.Fail("expected an integer argument that fits 32 bits");
    a.kind = OpArg::Kind::Int;
    a.i = v.get<int>();
    a.f = static_cast<float>(a.i);
  } else if (v.is_number()) {
    a.kind = OpArg::Kind::Float;
    a.f = n.Number();
  } else if (v.is_string()) {
    a.kind = OpArg::Kind::String;
    a.s = v.get<std::string>();
  } else {
    n.Fail("expected a bool, number or string argument");
  }
  return a;
}

AnimatorClipEvent ReadEvent(const Node& n) {
  n.ExpectObject({"time", "op", "arg"});
  if (!n.Has("time")) n.Fail("expected a \"time\"");
  if (!n.Has("op")) n.Fail("expected an \"op\"");
  AnimatorClipEvent e;
  e.pointer = n.path;
  Node time = n["time"];
  e.time = time.Number();
  if (e.time < 0 || e.time > 1) time.Fail("expected a normalised time in 0..1");
  e.op = n["op"].Name();
  if (n.Has("arg")) e.arg = ReadArg(n["arg"]);
  return e;
}

int StateRef(const AnimatorController& c, const Node& n) {
  std::string s = n.String();
  int i = c.FindState(s);
  if (i < 0) n.Fail("unknown state \"" + s + "\"");
  return i;
}

AnimatorCondition ReadCondition(const AnimatorController& c, const Node& n) {
  n.ExpectObject({"parameter", "mode", "threshold"});
  if (!n.Has("parameter")) n.Fail("expected a \"parameter\"");
  if (!n.Has("mode")) n.Fail("expected a \"mode\"");
  AnimatorCondition cond;
  Node param = n["parameter"];
  std::string pname = param.String();
  cond.parameter = c.FindParameter(pname);
  if (cond.parameter < 0) param.Fail("unknown parameter \"" + pname + "\"");
  const AnimatorParameter& p = c.parameters[static_cast<size_t>(cond.parameter)];
  const bool flag = p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger;

  Node mode = n["mode"];
  std::string m = mode.String();
  if (m == "If")
    cond.mode = AnimatorConditionMode::If;
  else if (m == "IfNot")
    cond.mode = AnimatorConditionMode::IfNot;
  else if (m == "Greater")
    cond.mode = AnimatorConditionMode::Greater;
  else if (m == "Less")
    cond.mode = AnimatorConditionMode::Less;
  else if (m == "Equals")
    cond.mode = AnimatorConditionMode::Equals;
  else if (m == "NotEqual")
    cond.mode = AnimatorConditionMode::NotEqual;
  else
    mode.Fail("expected one of If, IfNot, Greater, Less, Equals, NotEqual (got \"" + m + "\")");

  const bool flagMode = cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
  if (flagMode && !flag)
    mode.Fail(m + " needs a bool or trigger parameter (\"" + pname + "\" is " + TypeName(p.type) + ")");
  if (!flagMode && flag)
    mode.Fail(m + " needs an int or float parameter (\"" + pname + "\" is " + TypeName(p.type) + ")");
  if (cond.mode == AnimatorConditionMode::IfNot && p.type == AnimatorParameterType::Trigger)
    mode.Fail("IfNot cannot test a trigger (\"" + pname + "\")");
  if (!flagMode) {
    if (!n.Has("threshold")) n.Fail("expected a \"threshold\" for " + m);
    cond.threshold = p.type == AnimatorParameterType::Int ? static_cast<float>(n["threshold"].Integer())
                                                          : n["threshold"].Number();
  } else if (n.Has("threshold")) {
    n["threshold"].Fail("unexpected threshold for " + m);
  }
  return cond;
}

void ReadTransition(AnimatorController& c, const Node& n) {
  n.ExpectObject({"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"});
  if (!n.Has("from")) n.Fail("expected a \"from\" (a state, a list of states or \"Any\")");
  if (!n.Has("to")) n.Fail("expected a \"to\"");
  AnimatorTransition t;
  t.to = StateRef(c, n["to"]);
  if (n.Has("conditions")) {
    Node list = n["conditions"];
    for (size_t i = 0; i < list.Array().size(); ++i) t.conditions.push_back(ReadCondition(c, list[i]));
  }
  if (n.Has("hasExitTime")) t.hasExitTime = n["hasExitTime"].Bool();
  if (n.Has("exitTime")) {
    Node e = n["exitTime"];
    t.exitTime = e.Number();
    if (t.exitTime < 0) e.Fail("expected a normalised time of 0 or more");
  }
  if (n.Has("duration")) {
    Node d = n["duration"];
    t.duration = d.Number();
    if (t.duration < 0) d.Fail("expected a duration of 0 or more");
  }
  if (n.Has("canTransitionToSelf")) t.canTransitionToSelf = n["canTransitionToSelf"].Bool();
  // Without either it would fire every frame.
  if (t.conditions.empty() && !t.hasExitTime) n.Fail("expected conditions or an exit time");

  Node from = n["from"];
  std::vector<int> sources;
  if (from.value.is_array()) {
    if (from.value.empty()) from.Fail("expected at least one state");
    for (size_t i = 0; i < from.value.size(); ++i) sources.push_back(StateRef(c, from[i]));
  } else if (from.value.is_string() && from.value.get<std::string>() == "Any") {
    if (t.hasExitTime) n["hasExitTime"].Fail("an Any-state transition cannot have an exit time");
    c.anyTransitions.push_back(t);
    return;
  } else {
    sources.push_back(StateRef(c, from));
  }
  for (int s : sources) {
    AnimatorTransition copy = t;
    copy.from = s;
    c.stateTransitions[static_cast<size_t>(s)].push_back(std::move(copy));
  }
}

std::shared_ptr<AnimatorController> Parse(const std::string& name, const json& root) {
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  Node top{root, ""};
  top.ExpectObject({"parameters", "states", "defaultState", "transitions"});

  if (top.Has("parameters")) {
    Node list = top["parameters"];
    for (size_t i = 0; i < list.Array().size(); ++i) {
      Node pn = list[i];
      AnimatorParameter p = ReadParameter(pn);
      if (int prev = c->FindParameter(p.id); prev >= 0) {
        const std::string& other = c->parameters[static_cast<size_t>(prev)].name;
        pn["name"].Fail(other == p.name ? "duplicate parameter \"" + p.name + "\""
                                        : "\"" + p.name + "\" has the same id as \"" + other + "\"");
      }
      c->parameterById[p.id] = static_cast<int>(c->parameters.size());
      c->parameters.push_back(std::move(p));
    }
  }

  if (!top.Has("states")) top.Fail("expected \"states\"");
  Node states = top["states"];
  if (states.Array().empty()) states.Fail("expected at least one state");
  // Names first, so events and transitions may refer to any state.
  for (size_t i = 0; i < states.value.size(); ++i) {
    Node sn = states[i];
    sn.ExpectObject({"name", "length", "loop", "speed", "speedParameter", "events"});
    if (!sn.Has("name")) sn.Fail("expected a \"name\"");
    AnimatorStateDef s;
    s.name = sn["name"].Name();
    if (c->stateByName.count(s.name)) sn["name"].Fail("duplicate state \"" + s.name + "\"");
    s.id = Animator::StringToHash(s.name);
    if (!sn.Has("length")) sn.Fail("expected a clip \"length\" in seconds");
    Node len = sn["length"];
    s.length = len.Number();
    if (!(s.length > 0)) len.Fail("expected a clip length above 0 seconds");
    if (sn.Has("loop")) s.loop = sn["loop"].Bool();
    if (sn.Has("speed")) {
      Node sp = sn["speed"];
      s.speed = sp.Number();
      if (s.speed < 0) sp.Fail("expected a speed of 0 or more");
    }
    if (sn.Has("speedParameter")) {
      Node sp = sn["speedParameter"];
      std::string pname = sp.String();
      s.speedParameter = c->FindParameter(pname);
      if (s.speedParameter < 0) sp.Fail("unknown parameter \"" + pname + "\"");
      if (c->parameters[static_cast<size_t>(s.speedParameter)].type != AnimatorParameterType::Float)
        sp.Fail("expected a float parameter (\"" + pname + "\" is " +
                TypeName(c->parameters[static_cast<size_t>(s.speedParameter)].type) + ")");
    }
    if (sn.Has("events")) {
      Node list = sn["events"];
      for (size_t e = 0; e < list.Array().size(); ++e) s.events.push_back(ReadEvent(list[e]));
      std::stable_sort(s.events.begin(), s.events.end(),
                       [](const AnimatorClipEvent& a, const AnimatorClipEvent& b) { return a.time < b.time; });
    }
    c->stateByName[s.name] = static_cast<int>(c->states.size());
    c->states.push_back(std::move(s));
  }
  c->stateTransitions.resize(c->states.size());

  if (top.Has("defaultState")) c->defaultState = StateRef(*c, top["defaultState"]);

  if (top.Has("transitions")) {
    Node list = top["transitions"];
    for (size_t i = 0; i < list.Array().size(); ++i) ReadTransition(*c, list[i]);
  }
  return c;
}

}  // namespace

AnimatorControllerLoad ParseAnimatorController(const std::string& name, const std::string& fileLabel,
                                               const std::string& text) {
  AnimatorControllerLoad out;
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {  // also a number too big for a double (1e999)
    out.error = fileLabel + ": not valid JSON: " + e.what();
    return out;
  }
  try {
    auto controller = Parse(name, root);
    controller->file = fileLabel;
    out.controller = std::move(controller);
  } catch (const BadContent& bad) {
    out.error = fileLabel + ": " + bad.path + ": " + bad.what;
  }
  return out;
}

AnimatorControllerLoad LoadAnimatorController(const std::string& name, const std::filesystem::path& contentDir) {
  const std::string label = "animators/" + name + ".json";
  // A name is one file of animators/, never a path out of it.
  if (name.find_first_of("/\\") != std::string::npos)
    return {nullptr, label + ": \"" + name + "\" is not a controller name"};
  std::error_code ec;
  const std::filesystem::path path = contentDir / "animators" / (name + ".json");
  if (!std::filesystem::exists(path, ec)) return {nullptr, label + ": no such controller"};
  // A FIFO or a directory in its place must not block or abort the load.
  std::string text, reason;
  if (!ReadRegularFile(path, text, reason)) return {nullptr, label + ": cannot read the file: " + reason};
  return ParseAnimatorController(name, label, text);
}

}  // namespace prowl
