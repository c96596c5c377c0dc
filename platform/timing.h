#pragma once
// Time, timed sequences and their waits.
//
// A sequence is a member function returning Sequence, started by its owner:
//   SequenceHandle h = StartSequence(EnablePlayer());
// It runs at once up to its first wait. It ends when the function returns,
// when the owner stops it, or when the owner's object is deactivated or
// destroyed. Waits name their time source: WaitSeconds is scaled game time
// (frozen at time scale 0), WaitRealtime is not.
// Main thread only: other threads reach the engine through platform/mainthread.h.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace prowl {

namespace Time {
inline constexpr float kFixedDeltaTime = 0.02f;
// A long real frame (a hitch, a debugger stop) advances scaled time by at
// most this much.
inline constexpr float kMaxDeltaTime = 0.333f;

// Scaled frame time; inside FixedUpdate, the fixed step.
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
float timeScale();
// Clamped at 0; the new scale applies from the next frame.
void SetTimeScale(float scale);
// Seconds of scaled and of real time since the engine started.
double time();
double unscaledTime();
int64_t frameCount();
}  // namespace Time

class Sequence {
 public:
  struct promise_type {
    uint64_t id = 0;  // scheduler record, set when the sequence starts
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Sequence& operator=(Sequence&&) = delete;
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }
  // Hands the frame over to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

// Identifies one running sequence; reads as not running once it has ended.
struct SequenceHandle {
  uint64_t id = 0;
  bool running() const;
  explicit operator bool() const { return running(); }
};

// Waits. Each suspends the sequence and hands it to the engine's queues.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after the next frame's Update.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after this frame's rendering.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Checked once per frame after Update; no wait when already true.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace prowl
