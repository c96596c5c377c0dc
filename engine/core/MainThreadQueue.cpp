/*
 * Carries actions from any thread to the main one. Post appends under the lock and raises a flag;
 * RunPending tests the flag, takes the whole list and runs it, while Clear takes the list and
 * discards it.
 */
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/app.h"
#include "platform/mainthread.h"

namespace prowl {

MainThreadQueue& MainThreadQueue::Get() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::Post(std::function<void()> action) {
  // Calling an empty function would throw when its turn came.
  if (!action) return;
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(action));
  anyPosted_.store(true, std::memory_order_release);
}

size_t MainThreadQueue::pendingCount() const {
  std::lock_guard lock(mutex_);
  return posted_.size();
}

size_t MainThreadQueue::RunPending() {
  if (!anyPosted_.load(std::memory_order_acquire)) return 0;  // one missed now runs next frame
  {
    std::lock_guard lock(mutex_);
    running_.swap(posted_);  // posted_ takes the emptied buffer of last time
    // Relaxed is enough, since Post sets the flag under this same mutex.
    anyPosted_.store(false, std::memory_order_relaxed);
  }
  if (running_.empty()) return 0;
  const size_t n = running_.size();
  // With the lock released an action may itself Post; that one lands in posted_ and waits for the
  // next call.
  for (auto& action : running_) {
    try {
      action();
    } catch (const std::exception& e) {
      Log::Error(std::string("main-thread action ended by an exception: ") + e.what());
    } catch (...) {
      Log::Error("main-thread action ended by an unknown exception");
    }
  }
  running_.clear();  // the actions' captures are freed here, on the main thread
  return n;
}

void MainThreadQueue::Clear() {
  // Declared outside the lock's scope, so captures are destroyed after the mutex is released and
  // their destructors may Post.
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(posted_);
    anyPosted_.store(false, std::memory_order_relaxed);
  }
}

namespace MainThread {
void Post(std::function<void()> action) { MainThreadQueue::Get().Post(std::move(action)); }
size_t PendingCount() { return MainThreadQueue::Get().pendingCount(); }
}  // namespace MainThread

}  // namespace prowl
