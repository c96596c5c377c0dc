#pragma once
// The tween kind's frame part: owns every tween and advances them in its
// Animate hook, scaled or real time per tween. Tween handles find their
// record here by slot and serial; a slot is reused only after a sweep at
// the start of the next Animate, so a record stays valid while its own
// callbacks run.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/tween.h"

namespace prowl {

// Reads and writes the tweened value. p is the eased progress: 0 at the
// start, 1 at the end, beyond for overshooting eases and incremental loops.
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  // Reads the start value (relative: the end becomes start + end).
  virtual void Capture(bool relative) = 0;
  // Swaps start and end (a From tween).
  virtual void SwapEnds() = 0;
  virtual void Apply(float p) = 0;
};

struct TweenRecord {
  uint64_t serial = 0;
  uint64_t bornPass = 0;
  bool alive = false;
  std::unique_ptr<TweenDriver> driver;  // none for a delayed call
  // The tween ends silently when any of these is destroyed.
  std::vector<Ref<Object>> lives;
  Ref<GameObject> owner;  // what Tweens::Kill(object) matches
  bool ownedByAnimation = false;
  std::string id;

  float duration = 0;
  float delay = 0;
  float delayLeft = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool relative = false;
  bool autoKill = true;

  bool captured = false;
  bool playing = true;
  bool backwards = false;
  bool complete = false;
  int loopIndex = 0;
  float position = 0;  // seconds into the current loop

  std::function<void()> onComplete, onUpdate, onRewind, onStepComplete, onKill;
};

class TweenSystem : public System {
 public:
  // The running engine's tween system, or nullptr.
  static TweenSystem* Find();

  // A new playing tween. startKnown: the driver already holds its start.
  Tween Create(std::unique_ptr<TweenDriver> driver, float duration, bool startKnown);
  // The live record of a handle, or nullptr (ends it when a life is gone).
  TweenRecord* Get(const Tween& t);

  void Animate(float dt, float unscaledDt) override;

  // Operations behind the Tween handle.
  void Kill(TweenRecord& r, bool complete);
  void Complete(TweenRecord& r);
  void Restart(TweenRecord& r);
  void Rewind(TweenRecord& r);
  void Play(TweenRecord& r);
  void PlayForward(TweenRecord& r);
  void PlayBackwards(TweenRecord& r);
  void From(TweenRecord& r);
  // Puts the tween at its end, complete, without any callback.
  void JumpToEnd(TweenRecord& r);

  // Every live record (records made meanwhile are not visited).
  void ForEach(const std::function<void(TweenRecord&)>& fn);
  int activeCount();

 private:
  void Sweep();
  void ToStart(TweenRecord& r, bool playing);
  void Step(TweenRecord& r, float dt);
  void StepForward(TweenRecord& r, float dt);
  void StepBackward(TweenRecord& r, float dt);
  void FinishForward(TweenRecord& r);
  void ReachStart(TweenRecord& r);
  void Capture(TweenRecord& r);
  void Show(TweenRecord& r);
  // False (and the tween ended silently) when a life is gone.
  bool LivesOk(TweenRecord& r);
  void EndSilently(TweenRecord& r) { r.alive = false; }
  // Runs a copy: a callback may replace itself while it runs.
  static void Fire(const std::function<void()>& fn);

  std::deque<TweenRecord> records_;
  std::vector<uint32_t> free_;
  uint64_t pass_ = 1;
};

// Tweened values of the engine's value types.
namespace tweenmath {
inline float Mix(float a, float b, float p) { return a + (b - a) * p; }
inline Vector3 Mix(Vector3 a, Vector3 b, float p) { return a + (b - a) * p; }
inline Color Mix(Color a, Color b, float p) {
  return {Mix(a.r, b.r, p), Mix(a.g, b.g, p), Mix(a.b, b.b, p), Mix(a.a, b.a, p)};
}
inline float Add(float a, float b) { return a + b; }
inline Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float Snap(float v);
Vector3 Snap(Vector3 v);
inline Color Snap(Color v) { return v; }
}  // namespace tweenmath

// A value read and written through two functions.
template <class V>
class ValueDriver final : public TweenDriver {
 public:
  ValueDriver(std::function<V()> get, std::function<void(V)> set, V end, bool snapping)
      : get_(std::move(get)), set_(std::move(set)), end_(end), snapping_(snapping) {}
  void SetStart(V start) { start_ = start; }
  void Capture(bool relative) override {
    start_ = get_ ? get_() : V{};
    if (relative) end_ = tweenmath::Add(start_, end_);
  }
  void SwapEnds() override { std::swap(start_, end_); }
  void Apply(float p) override {
    V v = tweenmath::Mix(start_, end_, p);
    if (snapping_) v = tweenmath::Snap(v);
    if (set_) set_(v);
  }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V start_{};
  V end_;
  bool snapping_;
};

// Makes a value tween; with start given it is used instead of reading one.
template <class V>
Tween MakeValueTween(std::function<V()> get, std::function<void(V)> set, V end, float duration, bool snapping,
                     const V* start = nullptr) {
  TweenSystem* sys = TweenSystem::Find();
  if (!sys) return {};
  auto driver = std::make_unique<ValueDriver<V>>(std::move(get), std::move(set), end, snapping);
  if (start) driver->SetStart(*start);
  return sys->Create(std::move(driver), duration, start != nullptr);
}

}  // namespace prowl
