/*
 * Runs coroutine sequences and delayed calls by name for components, one frame at a time. A
 * sequence that reaches a wait enters a queue through await_suspend and a Wait method; RunDue or
 * RunEndOfFrame later hands its id and token to Resume, which runs it to its next wait or drops
 * the entry as stale. The record decides whether a sequence or invoke is alive: stopping or
 * cancelling removes the record, and leftover queue entries are skipped when they come up. Timed
 * waits and invokes share nextSeq_ to order equal due times.
 */
#include "engine/core/Scheduler.h"

#include <exception>

#include "engine/core/Engine.h"
#include "platform/app.h"
#include "platform/registry.h"

namespace prowl {

namespace {
// Float frame steps summed in double drift by far less than this; it keeps a
// 4 s wait ticked at 0.1 s from slipping a frame.
constexpr double kWakeSlack = 1e-6;
}  // namespace

Scheduler::~Scheduler() { Clear(); }

// The id counters are not reset, so a handle from before the clear cannot match a sequence started
// later.
void Scheduler::Clear() {
  for (auto& [id, rec] : records_)
    if (rec.handle) rec.handle.destroy();
  records_.clear();
  byOwner_.clear();
  scaled_ = {};
  real_ = {};
  nextFrame_.clear();
  endOfFrame_.clear();
  until_.clear();
  invokes_.clear();
  invokeQueue_ = {};
}

// Runs the sequence up to its first wait before returning, so one without waits has already ended
// when the caller gets its handle.
SequenceHandle Scheduler::Start(Component& owner, Sequence sequence) {
  Sequence::Handle h = sequence.Release();
  if (!h) return {};
  uint64_t id = nextId_++;
  h.promise().id = id;
  // Record and owner entry must exist before the first resume, because the body may already ask
  // for a wait or stop itself by this id.
  records_[id] = Record{h, &owner};
  byOwner_[&owner].push_back(id);
  // Token 0 matches the fresh record, which has not waited yet.
  Resume(id, 0);
  return SequenceHandle{id};
}

void Scheduler::Stop(uint64_t id) {
  auto it = records_.find(id);
  if (it == records_.end()) return;
  if (it->second.resuming) {
    // A frame cannot be destroyed while it runs; it ends at its next wait.
    it->second.stopRequested = true;
    return;
  }
  Finish(id);
}

void Scheduler::StopAllOf(const Component& owner) {
  auto it = byOwner_.find(&owner);
  if (it == byOwner_.end()) return;
  // Copied because Finish edits this vector and erases the map entry once it is empty.
  std::vector<uint64_t> ids = it->second;
  for (uint64_t id : ids) Stop(id);
}

void Scheduler::Finish(uint64_t id) {
  auto it = records_.find(id);
  if (it == records_.end()) return;
  Sequence::Handle h = it->second.handle;
  const Component* owner = it->second.owner;
  // The id goes before the frame does: destructors of the frame's locals may call back into the
  // scheduler and must not find it.
  records_.erase(it);
  if (auto o = byOwner_.find(owner); o != byOwner_.end()) {
    auto& ids = o->second;
    std::erase(ids, id);
    if (ids.empty()) byOwner_.erase(o);
  }
  if (h) h.destroy();
}

// Each wait takes a new token, which outdates the earlier ones: once 2 is handed out, an entry
// with token 1 no longer resumes. The 0 for a missing id resumes nothing, since Resume looks up
// the record first.
uint32_t Scheduler::NextToken(uint64_t id) {
  auto it = records_.find(id);
  if (it == records_.end()) return 0;
  return ++it->second.token;
}

void Scheduler::Resume(uint64_t id, uint32_t token) {
  auto it = records_.find(id);
  if (it == records_.end() || it->second.token != token) return;
  Record& rec = it->second;  // stable: unordered_map never moves elements
  rec.resuming = true;
  rec.handle.resume();
  rec.resuming = false;
  // A stop asked for during the run was only noted; now that the frame is suspended it can be
  // destroyed.
  if (rec.handle.done() || rec.stopRequested) Finish(id);
}

void Scheduler::WaitScaled(uint64_t id, double seconds) {
  Engine& e = Engine::Current();
  // A wait due at 10.0 but served at 10.2, followed by a 0.5 s wait, comes due at 10.5 and not
  // 10.7. The clocks must match, as a real due time means nothing in scaled time.
  const double from = resumingId_ == id && resumingScaled_ ? resumingDue_ : e.time();
  scaled_.push({from + seconds, nextSeq_++, id, NextToken(id)});
}

void Scheduler::WaitReal(uint64_t id, double seconds) {
  Engine& e = Engine::Current();
  const double from = resumingId_ == id && !resumingScaled_ ? resumingDue_ : e.unscaledTime();
  real_.push({from + seconds, nextSeq_++, id, NextToken(id)});
}

void Scheduler::WaitNextFrame(uint64_t id) { nextFrame_.push_back({id, NextToken(id), Time::frameCount()}); }

void Scheduler::WaitEndOfFrame(uint64_t id) { endOfFrame_.push_back({id, NextToken(id), Time::frameCount()}); }

void Scheduler::WaitUntil(uint64_t id, std::function<bool()> predicate) {
  until_.push_back({id, NextToken(id), std::move(predicate)});
}

void Scheduler::RunTimers(TimerQueue& queue, double now, bool scaled) {
  // Held back until the loop ends; pushed back at once, a zero-length wait would be popped again
  // without end.
  std::vector<Timed> later;
  while (!queue.empty() && queue.top().wake <= now + kWakeSlack) {
    Timed t = queue.top();
    queue.pop();
    if (t.seq >= passStart_) {
      later.push_back(t);  // scheduled during this pass: next frame
      continue;
    }
    // A wait that follows at once counts from this wait's due time, not the
    // frame's, so a waiting loop keeps its period at any frame rate.
    resumingId_ = t.id;
    resumingDue_ = t.wake;
    resumingScaled_ = scaled;
    Resume(t.id, t.token);
    // Ids start at 1, so 0 matches no sequence and later waits count from the clock again.
    resumingId_ = 0;
  }
  for (const Timed& t : later) queue.push(t);
}

void Scheduler::RunDue(double scaledNow, double realNow) {
  passStart_ = nextSeq_;
  const int64_t frame = Time::frameCount();

  if (!nextFrame_.empty()) {
    std::vector<Waiter> due;
    std::vector<Waiter> keep;
    for (const Waiter& w : nextFrame_) (w.frame < frame ? due : keep).push_back(w);
    // The list is settled before the first resume, because resumed sequences append their next
    // waits to it.
    nextFrame_ = std::move(keep);
    for (const Waiter& w : due) Resume(w.id, w.token);
  }
  RunTimers(scaled_, scaledNow, true);
  RunTimers(real_, realNow, false);
  if (!until_.empty()) {
    // Moved out so that predicates and resumed sequences can add to until_ while this loop runs.
    std::vector<UntilWaiter> pending = std::move(until_);
    until_.clear();
    for (UntilWaiter& w : pending) {
      auto it = records_.find(w.id);
      // Checked before the predicate runs, as a predicate may refer to locals of a frame that is
      // gone.
      if (it == records_.end() || it->second.token != w.token) continue;
      if (w.predicate())
        Resume(w.id, w.token);
      else
        until_.push_back(std::move(w));
    }
  }
}

void Scheduler::RunEndOfFrame() {
  if (endOfFrame_.empty()) return;
  // A sequence that waits for the end of frame again joins the emptied list and runs at the next
  // call, not in this loop.
  std::vector<Waiter> due = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (const Waiter& w : due) Resume(w.id, w.token);
}

void Scheduler::Invoke(Component& owner, const std::string& op, double at, double period) {
  uint64_t id = nextInvokeId_++;
  // Zero or a negative period means a single call; 0.0002 is raised to 0.001.
  if (period > 0 && period < kMinInvokePeriod) period = kMinInvokePeriod;
  invokes_[id] = InvokeRecord{&owner, op, at, period};
  invokeQueue_.push({at, nextSeq_++, id, 0});
}

// A null op cancels every call of this owner.
void Scheduler::CancelInvoke(const Component& owner, const std::string* op) {
  std::erase_if(invokes_, [&](const auto& kv) { return kv.second.owner == &owner && (!op || kv.second.op == *op); });
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& op) const {
  for (const auto& [id, rec] : invokes_)
    if (rec.owner == &owner && rec.op == op) return true;
  return false;
}

void Scheduler::RunDueInvokes(double scaledNow) {
  // Invokes asked for during this pass wait for the next frame, so an
  // operation that invokes itself with no delay cannot loop; repeats of
  // earlier invokes catch up within the pass.
  const uint64_t firstNewId = nextInvokeId_;
  Engine& engine = Engine::Current();
  std::vector<Timed> later;
  while (!invokeQueue_.empty() && invokeQueue_.top().wake <= scaledNow + kWakeSlack) {
    Timed t = invokeQueue_.top();
    invokeQueue_.pop();
    auto it = invokes_.find(t.id);
    if (it == invokes_.end()) continue;  // cancelled
    if (t.id >= firstNewId) {
      later.push_back(t);
      continue;
    }
    InvokeRecord& rec = it->second;
    Component* owner = rec.owner;
    // Copied, since the record may be erased just below or by the operation itself.
    std::string op = rec.op;
    if (rec.period > 0) {
      // From the first due time, not the last, so repeats do not drift.
      ++rec.calls;
      // With first 2.0 and period 0.5, a frame reaching 3.1 makes the calls due at 2.0, 2.5 and
      // 3.0 and leaves 3.5 queued.
      invokeQueue_.push({rec.first + static_cast<double>(rec.calls) * rec.period, nextSeq_++, t.id, 0});
    } else {
      invokes_.erase(it);
    }
    engine.SetCallTime(t.wake);
    CallOperation(*owner, op);
    engine.ClearCallTime();
  }
  for (const Timed& t : later) invokeQueue_.push(t);
}

// --- The waits ---

void WaitSeconds::await_suspend(Sequence::Handle h) const {
  Engine::Current().scheduler().WaitScaled(h.promise().id, seconds);
}
void WaitRealtime::await_suspend(Sequence::Handle h) const {
  Engine::Current().scheduler().WaitReal(h.promise().id, seconds);
}
void NextFrame::await_suspend(Sequence::Handle h) const {
  Engine::Current().scheduler().WaitNextFrame(h.promise().id);
}
void EndOfFrame::await_suspend(Sequence::Handle h) const {
  Engine::Current().scheduler().WaitEndOfFrame(h.promise().id);
}
void WaitUntil::await_suspend(Sequence::Handle h) const {
  Engine::Current().scheduler().WaitUntil(h.promise().id, predicate);
}

// Logging and returning sends the coroutine to its final suspend point. An exception let out of
// here would leave resume() early and skip the clean-up in Resume.
void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("sequence ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("sequence ended by an unknown exception");
  }
}

bool SequenceHandle::running() const {
  Engine* e = Engine::TryCurrent();
  return id != 0 && e && e->scheduler().Running(id);
}

}  // namespace prowl
