// The main-thread queue: the one thing other threads may touch. These tests
// also run under ThreadSanitizer (CTest label "threads").
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/mainthread.h"
#include "platform/timing.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

// Notes the frame of its last Update, to show where in the frame actions run.
struct FrameWatch : Component {
  int64_t lastUpdateFrame = -1;
  void Update() override { lastUpdateFrame = Time::frameCount(); }
};

class MainThreadQueue : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    watch = CreateGameObject("watch")->AddComponent<FrameWatch>();
  }
  FrameWatch* watch = nullptr;
};

TEST_F(MainThreadQueue, ActionsRunInOrderAtTheStartOfTheNextFrame) {
  std::vector<std::string> seen;
  engine().Tick(0.02f);
  for (int i = 0; i < 3; ++i)
    MainThread::Post([&, i] {
      // This frame's time is set; its Update has not run yet.
      seen.push_back(std::to_string(i) + "@" + std::to_string(Time::frameCount()) + " dt" +
                     std::to_string(static_cast<int>(Time::deltaTime() * 1000 + 0.5f)) + " update" +
                     std::to_string(watch->lastUpdateFrame));
    });
  EXPECT_EQ(MainThread::PendingCount(), 3u);
  EXPECT_TRUE(seen.empty());  // nothing runs at the post
  engine().Tick(0.05f);
  EXPECT_EQ(seen, (std::vector<std::string>{"0@2 dt50 update1", "1@2 dt50 update1", "2@2 dt50 update1"}));
  EXPECT_EQ(MainThread::PendingCount(), 0u);
}

TEST_F(MainThreadQueue, ActionPostedByAnActionRunsNextFrameWithNoLockHeld) {
  std::vector<int64_t> frames;
  // Posting from inside an action would deadlock if the queue's lock were held.
  MainThread::Post([&] {
    frames.push_back(Time::frameCount());
    MainThread::Post([&] { frames.push_back(Time::frameCount()); });
  });
  engine().Tick(0.02f);
  EXPECT_EQ(frames, (std::vector<int64_t>{1}));
  engine().Tick(0.02f);
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2}));
}

TEST_F(MainThreadQueue, ThrowingActionIsLoggedAndTheRestRun) {
  int ran = 0;
  MainThread::Post([] { throw std::runtime_error("network gone"); });
  MainThread::Post([&] { ++ran; });
  engine().Tick(0.02f);
  EXPECT_EQ(ran, 1);
  auto lines = LogTexts();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "main-thread action ended by an exception: network gone");
}

TEST_F(MainThreadQueue, ActionsLeftWhenTheEngineGoesAreDroppedUnrun) {
  auto ran = std::make_shared<int>(0);
  MainThread::Post([ran] { ++*ran; });
  RestartEngine();
  engine().Tick(0.02f);
  EXPECT_EQ(*ran, 0);
  EXPECT_EQ(ran.use_count(), 1);  // the action and its capture are gone
}

TEST_F(MainThreadQueue, SeveralThreadsPostWhileFramesRun) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 2000;
  const std::thread::id mainId = std::this_thread::get_id();
  // Written only by actions, so only on the main thread.
  std::vector<std::vector<int>> received(kThreads);
  int offMain = 0;
  int beforeUpdate = 0;
  std::atomic<int> finished{0};

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i)
        MainThread::Post([&, t, i] {
          if (std::this_thread::get_id() != mainId) ++offMain;
          if (watch->lastUpdateFrame < Time::frameCount()) ++beforeUpdate;
          received[t].push_back(i);
        });
      ++finished;
    });
  // Frames run while the threads post; a frame count, never the wall clock,
  // bounds the loop.
  for (int frames = 0; finished.load() < kThreads && frames < 10000000; ++frames) engine().Tick(1 / 60.0f);
  for (auto& th : threads) th.join();
  engine().Tick(1 / 60.0f);  // whatever was posted last

  EXPECT_EQ(offMain, 0);
  EXPECT_EQ(beforeUpdate, kThreads * kPerThread);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(received[t].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(received[t][i], i) << "thread " << t;  // each in its own order
  }
  EXPECT_EQ(MainThread::PendingCount(), 0u);
}

}  // namespace
}  // namespace prowl
