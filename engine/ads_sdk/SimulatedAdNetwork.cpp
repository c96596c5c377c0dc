#include "engine/ads_sdk/SimulatedAdNetwork.h"

#include <chrono>

namespace prowl::ads {

namespace {
constexpr size_t kMaxRecords = 1000;  // a cap: an hour of retries must not grow memory
}

UnitOutcome NetworkSettings::OutcomeFor(const std::string& unitId) const {
  if (unitId.empty()) return {false, "Invalid ad unit id.", 1};
  auto it = units.find(unitId);
  if (it != units.end()) return it->second;
  UnitOutcome o;
  o.fill = defaultFill;
  return o;
}

SimulatedAdNetwork::SimulatedAdNetwork(Clock clock) : clock_(clock) { thread_ = std::thread([this] { Loop(); }); }

SimulatedAdNetwork::~SimulatedAdNetwork() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SimulatedAdNetwork::SetSettings(NetworkSettings settings) {
  std::lock_guard lock(mutex_);
  settings_ = std::move(settings);
}

NetworkSettings SimulatedAdNetwork::settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

double SimulatedAdNetwork::NowLocked() const {
  if (clock_ == Clock::Lockstep) return lockstepNow_;
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SimulatedAdNetwork::now() const {
  std::lock_guard lock(mutex_);
  return NowLocked();
}

void SimulatedAdNetwork::Schedule(double delaySeconds, std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push(Job{NowLocked() + (delaySeconds > 0 ? delaySeconds : 0), seq_++, std::move(fn)});
  }
  wake_.notify_all();
}

void SimulatedAdNetwork::Advance(double seconds) {
  if (clock_ != Clock::Lockstep || !(seconds > 0)) return;
  bool due;
  {
    std::lock_guard lock(mutex_);
    lockstepNow_ += seconds;
    due = !jobs_.empty() && jobs_.top().due <= lockstepNow_;
  }
  // A frame with nothing come due wakes no thread: the waiting thread has
  // nothing to do until a job is scheduled or falls due.
  if (due) wake_.notify_all();
}

void SimulatedAdNetwork::Settle() {
  if (clock_ != Clock::Lockstep) return;
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return !running_ && (jobs_.empty() || jobs_.top().due > lockstepNow_); });
}

void SimulatedAdNetwork::Loop() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (!jobs_.empty() && jobs_.top().due <= NowLocked()) {
      Job job = jobs_.top();
      jobs_.pop();
      running_ = true;
      lock.unlock();
      job.fn();  // no lock held: the job may schedule more
      lock.lock();
      running_ = false;
      idle_.notify_all();
      continue;
    }
    idle_.notify_all();
    if (jobs_.empty() || clock_ == Clock::Lockstep) {
      wake_.wait(lock);
    } else {
      const double wait = jobs_.top().due - NowLocked();
      wake_.wait_for(lock, std::chrono::duration<double>(wait));
    }
  }
}

void SimulatedAdNetwork::RecordRequest(Record r) {
  std::lock_guard lock(mutex_);
  if (requests_.size() >= kMaxRecords) requests_.erase(requests_.begin());
  requests_.push_back(std::move(r));
}

std::vector<SimulatedAdNetwork::Record> SimulatedAdNetwork::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

}  // namespace prowl::ads
