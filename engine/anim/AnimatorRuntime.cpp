#include "engine/anim/AnimatorRuntime.h"

#include <algorithm>
#include <cmath>

namespace prowl {

namespace {

// Sums of frame steps drift (100 steps of 0.01 fall short of 1); the whole
// crossing window is shifted by this much so an event at 1.0 still lands
// on the frame that reaches it, and only once.
constexpr double kEpsilon = 1e-6;

// First time at or after `lower` (exclusive) where normalised point t
// recurs: t, t+1, t+2 ... for loops, t alone otherwise.
double NextCrossing(double t, bool loop, double lower) {
  if (!loop || t > lower) return t;
  double k = std::floor(lower - t) + 1;
  double x = t + k;
  if (x <= lower) x += 1;  // guards floor's rounding
  return x;
}

}  // namespace

void AnimatorRuntime::Reset(std::shared_ptr<const AnimatorController> c) {
  controller = std::move(c);
  values = controller ? controller->parameters : std::vector<AnimatorParameter>{};
  state = -1;
  progress = 0;
  entered = false;
  ++generation;
  if (controller) Enter(controller->defaultState, 0);
}

void AnimatorRuntime::Enter(int newState, double normalizedTime) {
  state = newState;
  progress = std::max(0.0, normalizedTime);
  entered = true;
  ++generation;
}

const AnimatorStateDef* AnimatorRuntime::current() const {
  if (!controller || state < 0) return nullptr;
  return &controller->states[static_cast<size_t>(state)];
}

float AnimatorRuntime::normalizedTime() const {
  const AnimatorStateDef* s = current();
  if (!s) return 0;
  if (!s->loop) return static_cast<float>(std::min(progress, 1.0));
  double f = progress - std::floor(progress);
  return static_cast<float>(f);
}

bool AnimatorRuntime::Passes(const AnimatorTransition& t, double lower, double upper) const {
  for (const AnimatorCondition& c : t.conditions) {
    const AnimatorParameter& p = values[static_cast<size_t>(c.parameter)];
    float v = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = p.b; break;
      case AnimatorConditionMode::IfNot: ok = !p.b; break;
      case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
      case AnimatorConditionMode::Less: ok = v < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  if (!t.hasExitTime) return true;
  const AnimatorStateDef& s = controller->states[static_cast<size_t>(state)];
  // A clip that holds its last pose may leave any time after its exit
  // time; a loop leaves only as it passes the exit point of a cycle.
  if (!s.loop) return upper >= t.exitTime;
  return NextCrossing(t.exitTime, true, lower) <= upper;
}

void AnimatorRuntime::Take(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    AnimatorParameter& p = values[static_cast<size_t>(c.parameter)];
    if (p.type == AnimatorParameterType::Trigger) p.b = false;
  }
  Enter(t.to, 0);
}

void AnimatorRuntime::Step(float dt, const std::function<bool(const AnimatorClipEvent&)>& fire) {
  const AnimatorStateDef* s = current();
  if (!s) return;

  double rate = s->speed;
  if (s->speedParameter >= 0) rate *= values[static_cast<size_t>(s->speedParameter)].f;
  if (!(rate > 0)) rate = 0;
  const double p0 = progress;
  const double p1 = p0 + static_cast<double>(std::max(dt, 0.0f)) * rate / s->length;
  const double lower = entered ? -1.0 : p0 + kEpsilon;
  const double upper = p1 + kEpsilon;
  progress = p1;
  entered = false;

  // Events crossed this step, in the order they were passed; each at most
  // once per step however short the loop.
  struct Due {
    double at;
    size_t index;
  };
  std::vector<Due> due;
  for (size_t i = 0; i < s->events.size(); ++i) {
    double at = NextCrossing(s->events[i].time, s->loop, lower);
    if (at > lower && at <= upper) due.push_back({at, i});
  }
  if (!due.empty()) {
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    // Keep the asset alive: an event may switch the controller.
    std::shared_ptr<const AnimatorController> keep = controller;
    const uint64_t gen = generation;
    for (const Due& d : due) {
      if (!fire(s->events[d.index])) return;
      if (generation != gen) return;
    }
  }

  for (const AnimatorTransition& t : controller->anyTransitions) {
    if (t.to == state && !t.canTransitionToSelf) continue;
    if (Passes(t, lower, upper)) return Take(t);
  }
  for (const AnimatorTransition& t : controller->stateTransitions[static_cast<size_t>(state)])
    if (Passes(t, lower, upper)) return Take(t);
}

}  // namespace prowl
