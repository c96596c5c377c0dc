#pragma once
// The queue behind MainThread::Post: the one engine object that other
// threads touch. A mutex guards only the list of posted actions; the engine
// swaps the list out under the lock and runs it with the lock released.
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace prowl {

class MainThreadQueue {
 public:
  static MainThreadQueue& Get();

  // Any thread.
  void Post(std::function<void()> action);
  size_t pendingCount() const;

  // Main thread: runs what was posted before the call, in order; returns how
  // many ran. An action that throws is logged and the rest still run.
  size_t RunPending();
  // Main thread: drops what is queued, unrun.
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> posted_;  // guarded by mutex_
  // Set with posted_ under the lock; read without it so a frame with nothing
  // posted takes no lock.
  std::atomic<bool> anyPosted_{false};
  std::vector<std::function<void()>> running_;  // main thread only
};

}  // namespace prowl
