#pragma once
// Timed sequences and delayed calls. Waiting sequences sit in queues ordered
// by wake time (one for scaled, one for real time), so a frame costs nothing
// for those not yet due. Sequences are always resumed from here, never by
// chaining one into another, so a long run of waits cannot grow the stack.
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/timing.h"

namespace prowl {

class Component;

class Scheduler {
 public:
  ~Scheduler();

  SequenceHandle Start(Component& owner, Sequence sequence);
  void Stop(uint64_t id);
  void StopAllOf(const Component& owner);
  bool Running(uint64_t id) const { return records_.count(id) != 0; }
  size_t runningCount() const { return records_.size(); }
  void Clear();

  // Called by the waits. A timed wait asked for right as a timed wait of the
  // same clock ends counts from that wait's due time, so a loop of
  // WaitSeconds(0.5) wakes every 0.5 s of game time at any frame rate
  // (a sequence still resumes at most once a frame).
  void WaitScaled(uint64_t id, double seconds);
  void WaitReal(uint64_t id, double seconds);
  void WaitNextFrame(uint64_t id);
  void WaitEndOfFrame(uint64_t id);
  void WaitUntil(uint64_t id, std::function<bool()> predicate);

  // After Update: next-frame waits, due scaled and real waits, wait-untils.
  void RunDue(double scaledNow, double realNow);
  void RunEndOfFrame();

  // Delayed calls by operation name (scaled time). A repeating call runs as
  // often as its period fits into the scaled time that passed, however long
  // the frame: a 0.01 s period runs about 100 times a second at 30 or 144
  // fps. Periods under kMinInvokePeriod are raised to it, so a tiny period
  // cannot stall a frame. Calls made for the same frame run in due-time order
  // and each sees Time::time() at its own due time.
  static constexpr double kMinInvokePeriod = 0.001;
  void Invoke(Component& owner, const std::string& op, double at, double period);
  void CancelInvoke(const Component& owner, const std::string* op);
  bool IsInvoking(const Component& owner, const std::string& op) const;
  void RunDueInvokes(double scaledNow);

 private:
  struct Record {
    Sequence::Handle handle;
    Component* owner = nullptr;
    uint32_t token = 0;  // bumps at every wait; queue entries with an old token are stale
    bool resuming = false;
    bool stopRequested = false;
  };
  struct Timed {
    double wake;
    uint64_t seq;  // order of scheduling, for FIFO among equal wake times
    uint64_t id;
    uint32_t token;
    bool operator>(const Timed& o) const { return wake != o.wake ? wake > o.wake : seq > o.seq; }
  };
  using TimerQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;
  struct Waiter {
    uint64_t id;
    uint32_t token;
    int64_t frame;  // frame it was asked in
  };
  struct UntilWaiter {
    uint64_t id;
    uint32_t token;
    std::function<bool()> predicate;
  };
  struct InvokeRecord {
    Component* owner;
    std::string op;
    double first;  // due time of the first call
    double period;
    uint64_t calls = 0;  // due time of the next call: first + calls * period
  };

  void Resume(uint64_t id, uint32_t token);
  void Finish(uint64_t id);
  void RunTimers(TimerQueue& queue, double now, bool scaled);
  uint32_t NextToken(uint64_t id);

  std::unordered_map<uint64_t, Record> records_;
  std::unordered_map<const Component*, std::vector<uint64_t>> byOwner_;
  TimerQueue scaled_, real_;
  std::vector<Waiter> nextFrame_, endOfFrame_;
  std::vector<UntilWaiter> until_;
  uint64_t nextId_ = 1;
  uint64_t nextSeq_ = 1;
  uint64_t passStart_ = 0;  // waits scheduled during a pass run in the next one
  uint64_t resumingId_ = 0;  // the sequence a timer is resuming, and that timer's due time
  double resumingDue_ = 0;
  bool resumingScaled_ = false;

  std::unordered_map<uint64_t, InvokeRecord> invokes_;
  TimerQueue invokeQueue_;
  uint64_t nextInvokeId_ = 1;
};

}  // namespace prowl
