/*
 * Implements the Tween handle: each call looks up the live record through the TweenSystem and acts
 * on it. When the system or the record is gone, getters return neutral values and the other calls
 * do nothing, so a handle may be kept after its tween ends. Plain settings are written straight
 * into the record, while calls such as Restart, Rewind and Kill are handed to the TweenSystem.
 */
#include <algorithm>
#include <cmath>

#include "engine/tween/TweenSystem.h"

namespace prowl {

namespace {
// The live record behind a handle, with its system; both null when gone.
struct Live {
  TweenSystem* sys = nullptr;
  TweenRecord* rec = nullptr;
  // rec is only set when sys was found, so testing rec covers both pointers.
  explicit operator bool() const { return rec != nullptr; }
};
Live Lookup(const Tween& t) {
  TweenSystem* sys = TweenSystem::Find();
  TweenRecord* rec = sys ? sys->Get(t) : nullptr;
  return {sys, rec};
}
}  // namespace

bool Tween::isActive() const { return static_cast<bool>(Lookup(*this)); }

bool Tween::isPlaying() const {
  Live l = Lookup(*this);
  // A completed tween that is still alive counts as not playing, even with its playing flag set.
  return l && l.rec->playing && !l.rec->complete;
}

bool Tween::isBackwards() const {
  Live l = Lookup(*this);
  return l && l.rec->backwards;
}

bool Tween::isComplete() const {
  Live l = Lookup(*this);
  return l && l.rec->complete;
}

float Tween::elapsed() const {
  Live l = Lookup(*this);
  // Whole loops plus the position in the current one: loop index 2, duration 1.5 and position 0.5
  // give 3.5. Delay is not counted.
  return l ? static_cast<float>(l.rec->loopIndex) * l.rec->duration + l.rec->position : 0.0f;
}

float Tween::duration() const {
  Live l = Lookup(*this);
  return l ? l.rec->duration : 0.0f;
}

int Tween::completedLoops() const {
  Live l = Lookup(*this);
  if (!l) return 0;
  // An endless tween has loops of -1, so max makes a completed one report 1; a completed tween
  // with loops of 3 reports 3.
  return l.rec->complete ? std::max(1, l.rec->loops) : l.rec->loopIndex;
}

const std::string& Tween::id() const {
  // Static, so the returned reference stays valid when there is no record. With a record, the
  // reference points into it and must not be kept beyond it.
  static const std::string kNone;
  Live l = Lookup(*this);
  return l ? l.rec->id : kNone;
}

Tween Tween::SetEase(Ease ease) {
  if (Live l = Lookup(*this)) l.rec->ease = ease;
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
  if (Live l = Lookup(*this)) {
    // Any negative count means endless and is stored as -1; 0 becomes 1, and 3 stays 3.
    l.rec->loops = loops < 0 ? -1 : std::max(1, loops);
    l.rec->loopType = type;
  }
  return *this;
}

Tween Tween::SetDelay(float seconds) {
  if (Live l = Lookup(*this)) {
    // Negative, infinite and NaN delays become 0.
    const float d = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    // Only a tween that has not begun waits; the delay also applies on Restart.
    if (!l.rec->captured || (l.rec->loopIndex == 0 && l.rec->position == 0)) l.rec->delayLeft = d;
    l.rec->delay = d;
  }
  return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) {
  if (Live l = Lookup(*this)) l.rec->unscaled = unscaledTime;
  return *this;
}

Tween Tween::SetRelative(bool relative) {
  if (Live l = Lookup(*this)) l.rec->relative = relative;
  return *this;
}

Tween Tween::SetAutoKill(bool autoKill) {
  if (Live l = Lookup(*this)) l.rec->autoKill = autoKill;
  return *this;
}

Tween Tween::SetId(std::string id) {
  if (Live l = Lookup(*this)) l.rec->id = std::move(id);
  return *this;
}

Tween Tween::SetTarget(GameObject& target) {
  if (Live l = Lookup(*this)) {
    // Each call adds to lives, but owner keeps just the latest target.
    l.rec->lives.emplace_back(&target);
    l.rec->owner = &target;
  }
  return *this;
}

Tween Tween::SetTarget(Component& target) {
  if (Live l = Lookup(*this)) {
    l.rec->lives.emplace_back(&target);
    l.rec->owner = &target.gameObject();
  }
  return *this;
}

Tween Tween::From() {
  if (Live l = Lookup(*this)) l.sys->From(*l.rec);
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) {
  // Replaces an earlier callback instead of adding to it, as the other callback setters do.
  if (Live l = Lookup(*this)) l.rec->onComplete = std::move(callback);
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) {
  if (Live l = Lookup(*this)) l.rec->onUpdate = std::move(callback);
  return *this;
}

Tween Tween::OnRewind(std::function<void()> callback) {
  if (Live l = Lookup(*this)) l.rec->onRewind = std::move(callback);
  return *this;
}

Tween Tween::OnStepComplete(std::function<void()> callback) {
  if (Live l = Lookup(*this)) l.rec->onStepComplete = std::move(callback);
  return *this;
}

Tween Tween::OnKill(std::function<void()> callback) {
  if (Live l = Lookup(*this)) l.rec->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (Live l = Lookup(*this)) l.sys->Kill(*l.rec, complete);
}

void Tween::Complete() {
  if (Live l = Lookup(*this)) l.sys->Complete(*l.rec);
}

void Tween::Pause() {
  // Clears the flag and nothing else, so position and remaining delay stay as they are.
  if (Live l = Lookup(*this)) l.rec->playing = false;
}

void Tween::Play() {
  if (Live l = Lookup(*this)) l.sys->Play(*l.rec);
}

void Tween::PlayBackwards() {
  if (Live l = Lookup(*this)) l.sys->PlayBackwards(*l.rec);
}

void Tween::PlayForward() {
  if (Live l = Lookup(*this)) l.sys->PlayForward(*l.rec);
}

void Tween::Restart() {
  if (Live l = Lookup(*this)) l.sys->Restart(*l.rec);
}

void Tween::Rewind() {
  if (Live l = Lookup(*this)) l.sys->Rewind(*l.rec);
}

}  // namespace prowl
