/*
 * Owns the tween records and moves each one through time. Animate sweeps dead records, then steps
 * the living ones: Step uses up the delay, captures the start value and hands over to StepForward
 * or StepBackward, which move position and loopIndex, and Show turns those two into an eased
 * progress for the driver. Callbacks run in the middle of this and may kill, pause or restart the
 * very tween being stepped, so the flags are read again after they fire. Killing only clears
 * alive; the slot is freed by the next Sweep.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

namespace prowl {

namespace {
// Float steps of a frame rarely sum exactly to a duration.
constexpr float kTimeEpsilon = 1e-5f;
uint64_t gNextSerial = 1;  // process-wide: a stale handle never matches a new engine's tween
}  // namespace

namespace tweenmath {
float Snap(float v) { return std::round(v); }
Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
}  // namespace tweenmath

TweenSystem* TweenSystem::Find() {
  Engine* e = Engine::TryCurrent();
  return e ? e->FindSystem<TweenSystem>() : nullptr;
}

Tween TweenSystem::Create(std::unique_ptr<TweenDriver> driver, float duration, bool startKnown) {
  uint32_t slot;
  if (!free_.empty()) {
    // Slots here were reset by Sweep, so no live handle still refers to them.
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    // A deque keeps references to its elements valid when it grows at the end, so a callback may
    // create tweens while a step still holds its record.
    records_.emplace_back();
  }
  TweenRecord& r = records_[slot];
  r = TweenRecord{};
  r.serial = gNextSerial++;
  // A tween made inside a pass carries that pass's number and is skipped until the next one, so it
  // never receives time from before it existed.
  r.bornPass = pass_;
  r.alive = true;
  r.driver = std::move(driver);
  // A negative, infinite or NaN duration becomes 0, which finishes on the first step after the
  // delay.
  r.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  r.captured = startKnown;
  return Tween(slot, r.serial);
}

TweenRecord* TweenSystem::Get(const Tween& t) {
  if (t.serial_ == 0 || t.slot_ >= records_.size()) return nullptr;
  TweenRecord& r = records_[t.slot_];
  if (r.serial != t.serial_ || !r.alive) return nullptr;
  return LivesOk(r) ? &r : nullptr;
}

bool TweenSystem::LivesOk(TweenRecord& r) {
  for (const Ref<Object>& life : r.lives)
    if (!life) {
      EndSilently(r);
      return false;
    }
  return true;
}

void TweenSystem::Fire(const std::function<void()>& fn) {
  if (!fn) return;
  // The copy keeps the running function alive even if the callback assigns a new one to the same
  // field.
  std::function<void()> copy = fn;
  copy();
}

void TweenSystem::Sweep() {
  for (uint32_t i = 0; i < records_.size(); ++i) {
    TweenRecord& r = records_[i];
    // A free slot has serial 0, which keeps it from being pushed onto the free list twice.
    if (r.serial != 0 && !r.alive) {
      r = TweenRecord{};  // frees the driver and the callbacks' captures
      free_.push_back(i);
    }
  }
}

void TweenSystem::Animate(float dt, float unscaledDt) {
  Sweep();
  const uint64_t pass = ++pass_;
  const size_t n = records_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenRecord& r = records_[i];
    if (!r.alive || r.bornPass == pass) continue;
    Step(r, r.unscaled ? unscaledDt : dt);
  }
}

void TweenSystem::ForEach(const std::function<void(TweenRecord&)>& fn) {
  const size_t n = records_.size();
  std::vector<uint64_t> serials(n);
  // Remembers who was alive at the start; a record that an earlier fn call killed is then skipped
  // by the second check.
  for (size_t i = 0; i < n; ++i) serials[i] = records_[i].alive ? records_[i].serial : 0;
  for (size_t i = 0; i < n; ++i) {
    TweenRecord& r = records_[i];
    if (serials[i] != 0 && r.serial == serials[i] && r.alive && LivesOk(r)) fn(r);
  }
}

int TweenSystem::activeCount() {
  int count = 0;
  for (TweenRecord& r : records_)
    if (r.alive && LivesOk(r)) ++count;
  return count;
}

void TweenSystem::Capture(TweenRecord& r) {
  if (r.captured) return;
  // The start is read once per tween. A second read would add a relative end to the start again.
  r.captured = true;
  if (r.driver) r.driver->Capture(r.relative);
}

void TweenSystem::Show(TweenRecord& r) {
  if (!r.driver) return;
  float t = r.duration > 0 ? std::clamp(r.position / r.duration, 0.0f, 1.0f) : (r.complete ? 1.0f : 0.0f);
  // Odd Yoyo loops run back: a quarter into loop 1, t goes from 0.25 to 0.75.
  if (r.loopType == LoopType::Yoyo && r.loopIndex % 2 == 1) t = 1 - t;
  float p = Tweens::Evaluate(r.ease, t);
  // Each finished Incremental loop adds a whole range: from 0 to 10 in loop 2 at p 0.5, progress
  // 2.5 shows 25.
  if (r.loopType == LoopType::Incremental) p += static_cast<float>(r.loopIndex);
  r.driver->Apply(p);
}

void TweenSystem::Step(TweenRecord& r, float dt) {
  if (!r.playing || !LivesOk(r)) return;
  if (r.backwards) {
    // Playing backwards ignores the delay, and without a captured start there is nothing to go
    // back to.
    if (r.captured) StepBackward(r, dt);
    return;
  }
  if (r.complete) return;
  if (r.delayLeft > 0) {
    r.delayLeft -= dt;
    if (r.delayLeft > kTimeEpsilon) return;
    // Time beyond the delay goes to the tween: 0.1 left and a step of 0.25 leave 0.15.
    dt = std::max(0.0f, -r.delayLeft);
    r.delayLeft = 0;
  }
  Capture(r);
  StepForward(r, dt);
}

void TweenSystem::StepForward(TweenRecord& r, float dt) {
  r.position += dt;
  for (;;) {
    const bool last = r.duration <= 0 || (r.loops >= 0 && r.loopIndex + 1 >= r.loops);
    if (r.position < r.duration - kTimeEpsilon) break;
    if (last) {
      FinishForward(r);
      return;
    }
    // The remainder carries over, so a long frame can pass several loops: with duration 1,
    // position 2.5 becomes 1.5, then 0.5, firing onStepComplete twice but onUpdate once.
    r.position = std::max(0.0f, r.position - r.duration);
    ++r.loopIndex;
    Fire(r.onStepComplete);
    // The callback may have ended, paused, completed or restarted it.
    if (!r.alive || r.complete || !r.playing || r.backwards) return;
  }
  Show(r);
  Fire(r.onUpdate);
}

void TweenSystem::FinishForward(TweenRecord& r) {
  // An endless tween gets here only with a zero duration and keeps its loopIndex.
  if (r.loops >= 0) r.loopIndex = std::max(0, r.loops - 1);
  r.position = r.duration;
  r.complete = true;
  r.playing = false;
  r.backwards = false;
  Show(r);
  Fire(r.onUpdate);
  // A callback that killed or restarted the tween has cleared alive or complete, and the remaining
  // callbacks must not fire.
  if (!r.alive || !r.complete) return;
  Fire(r.onStepComplete);
  if (!r.alive || !r.complete) return;
  Fire(r.onComplete);
  if (r.alive && r.complete && r.autoKill) Kill(r, false);
}

void TweenSystem::StepBackward(TweenRecord& r, float dt) {
  r.position -= dt;
  for (;;) {
    if (r.loopIndex == 0 && r.position <= kTimeEpsilon) {
      ReachStart(r);
      return;
    }
    if (r.position >= 0) break;
    // Borrows from the loop before: with duration 1, loop 2 at -0.3 becomes loop 1 at 0.7.
    r.position += r.duration;
    --r.loopIndex;
  }
  Show(r);
  Fire(r.onUpdate);
}

void TweenSystem::ReachStart(TweenRecord& r) {
  r.position = 0;
  r.loopIndex = 0;
  // Reaching the start only stops the tween; autoKill does not apply, so it can be played again.
  r.playing = false;
  Show(r);
  Fire(r.onUpdate);
  if (!r.alive) return;
  Fire(r.onRewind);
}

void TweenSystem::Kill(TweenRecord& r, bool complete) {
  if (!r.alive) return;
  if (complete) Complete(r);
  // Completing an autoKill tween has already killed it and fired onKill.
  if (!r.alive) return;
  // Cleared before onKill, so a Kill from inside that callback returns at once.
  r.alive = false;
  Fire(r.onKill);
}

void TweenSystem::Complete(TweenRecord& r) {
  if (r.loops < 0 || (r.complete && !r.backwards) || !LivesOk(r)) return;
  Capture(r);
  r.delayLeft = 0;
  FinishForward(r);
}

void TweenSystem::JumpToEnd(TweenRecord& r) {
  if (r.loops < 0 || !LivesOk(r)) return;
  Capture(r);
  r.delayLeft = 0;
  r.loopIndex = std::max(0, r.loops - 1);
  r.position = r.duration;
  // An autoKill tween stays alive here, unlike in FinishForward, and can still be rewound.
  r.complete = true;
  r.playing = false;
  r.backwards = false;
  Show(r);
}

// Back to the first loop's start, before the delay.
void TweenSystem::ToStart(TweenRecord& r, bool playing) {
  r.loopIndex = 0;
  r.position = 0;
  r.complete = false;
  r.backwards = false;
  r.playing = playing;
  r.delayLeft = r.delay;
  if (r.captured) Show(r);
}

void TweenSystem::Restart(TweenRecord& r) {
  if (!LivesOk(r)) return;
  ToStart(r, true);
}

void TweenSystem::Rewind(TweenRecord& r) {
  if (!LivesOk(r)) return;
  // Judged before ToStart clears these fields; onRewind fires only if the tween had left its
  // start.
  const bool moved = r.captured && (r.loopIndex > 0 || r.position > 0 || r.complete);
  ToStart(r, false);
  if (moved) Fire(r.onRewind);
}

void TweenSystem::Play(TweenRecord& r) {
  if (r.backwards) {
    if (r.captured && (r.loopIndex > 0 || r.position > 0)) r.playing = true;
  } else if (!r.complete) {
    r.playing = true;
  }
}

void TweenSystem::PlayForward(TweenRecord& r) {
  r.backwards = false;
  Play(r);
}

void TweenSystem::PlayBackwards(TweenRecord& r) {
  r.backwards = true;
  r.complete = false;
  r.playing = r.captured && (r.loopIndex > 0 || r.position > 0);
}

void TweenSystem::From(TweenRecord& r) {
  if (!r.driver || !LivesOk(r)) return;
  // The start must be read before the swap, or a later capture would overwrite the swapped value.
  Capture(r);
  r.driver->SwapEnds();
  Show(r);
}

}  // namespace prowl
