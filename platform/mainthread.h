#pragma once
// The one door into the engine from other threads.
//
// Threads: the engine, every other platform/ header and all game code are
// main-thread only. A thread that is not the main thread (an ad network's
// callback thread, a loader) may call only MainThread::Post, and hands its
// work over as an action.
//
// When actions run: once per frame, at the start of Engine::Tick, after the
// frame's time is set and before the fixed steps, FixedUpdate and Update.
// So an action sees this frame's Time::deltaTime and runs before any
// component moment of the frame. Actions run in the order they were posted
// (for one posting thread, in its own order); an action posted while the
// queue runs (by an action or by another thread) waits for the next frame.
// No lock is held while an action runs, so an action may post again.
// Actions still queued when the engine goes away (or posted before the
// first engine starts) are dropped unrun.
#include <cstddef>
#include <functional>

namespace prowl::MainThread {

// Any thread. Never blocks for longer than a push onto the queue.
void Post(std::function<void()> action);
// Actions posted and not yet run. Any thread; a snapshot.
size_t PendingCount();

}  // namespace prowl::MainThread
