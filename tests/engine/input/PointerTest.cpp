// Touches on the input layer: phases frame by frame, several fingers, the
// mouse as finger 0, and the events that must not upset it.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

// What game code saw in its Update, one entry per frame: each touch as
// <finger><phase>@x,y, then the Mouse0 key edges.
struct TouchProbe : Component {
  std::vector<std::string> seen;
  void Update() override {
    // Indexed by the numeric value of the touch phase, so the order must match the enum: began,
    // moved, stationary, ended, canceled.
    static const char kPhase[] = {'B', 'M', 'S', 'E', 'C'};
    std::string s;
    for (int i = 0; i < Input::touchCount(); ++i) {
      Touch t = Input::GetTouch(i);
      s += std::to_string(t.fingerId) + kPhase[static_cast<int>(t.phase)] + "@" +
           std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y)) + " ";
    }
    // Finger 0 also acts as the left mouse button, so these marks change for that finger and stay
    // blank for the others.
    s += Input::GetKeyDown(KeyCode::Mouse0) ? 'd' : '-';
    s += Input::GetKey(KeyCode::Mouse0) ? 'h' : '-';
    s += Input::GetKeyUp(KeyCode::Mouse0) ? 'u' : '-';
    seen.push_back(s);
  }
};

class PointerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    probe = CreateGameObject("probe")->AddComponent<TouchProbe>();
  }
  InputSystem& input() { return engine().GetSystem<InputSystem>(); }
  void Tick() { engine().Tick(1.0f / 60); }
  TouchProbe* probe = nullptr;
};

TEST_F(PointerTest, PhasesFrameByFrame) {
  input().PointerDown(0, {10, 20});
  Tick();
  Tick();
  input().PointerMove(0, {15, 20});
  // Moves between two frames merge into one. The delta spans the whole way from the last frame,
  // 10,20 to 18,24, which gives 8 and 4.
  input().PointerMove(0, {18, 24});
  Tick();
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 8);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.y, 4);
  input().PointerUp(0, {18, 24});
  // An ended touch is still listed for this one frame and is gone in the next.
  Tick();
  Tick();
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"0B@10,20 dh-", "0S@10,20 -h-", "0M@18,24 -h-", "0E@18,24 --u",
                                                   "---"}));
  // The mouse position follows finger 0 and stays where it was lifted.
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 18);
}

TEST_F(PointerTest, PressAndReleaseBetweenFramesShowAsBeganThenEnded) {
  input().PointerDown(0, {5, 5});
  // Merged into the press, so the touch begins at 6,6 and not at 5,5.
  input().PointerMove(0, {6, 6});
  input().PointerUp(0, {7, 7});
  input().PointerDown(0, {50, 50});  // a second tap, still before the frame
  input().PointerUp(0, {50, 50});
  // A touch shows one of began and ended per frame, so each tap needs two frames and the second
  // waits for the first. Two taps fill four frames, and the fifth is empty.
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"0B@6,6 dh-", "0E@7,7 --u", "0B@50,50 dh-", "0E@50,50 --u",
                                                   "---"}));
}

TEST_F(PointerTest, FingersAreIndependent) {
  input().PointerDown(1, {100, 100});
  Tick();
  input().PointerDown(2, {200, 200});
  // One finger's move and another's press share a frame, as only events of the same finger have to
  // wait for each other.
  input().PointerMove(1, {110, 100});
  Tick();
  input().PointerUp(1, {110, 100});
  input().PointerUp(2, {200, 200});  // began last frame: ends now too
  Tick();
  Tick();
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"1B@100,100 ---", "1M@110,100 2B@200,200 ---",
                                                   "1E@110,100 2E@200,200 ---", "---"}));
}

TEST_F(PointerTest, StrayAndUnsafeEventsAreIgnored) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  input().PointerUp(4, {1, 1});      // never down
  input().PointerMove(4, {1, 1});    // never down
  input().PointerDown(5, {nan, 1});  // not a position
  input().PointerDown(6, {INFINITY, 1});
  Tick();
  EXPECT_EQ(Input::touchCount(), 0);
  // The refused press above left nothing behind, so finger 5 can go down normally now.
  input().PointerDown(5, {1, 1});
  Tick();
  input().PointerDown(5, {9, 9});  // already down: a move
  // A move to an invalid position is dropped and the touch stays at 9,9.
  input().PointerMove(5, {nan, nan});
  Tick();
  EXPECT_EQ(probe->seen.back(), "5M@9,9 ---");

  // Twenty more fingers on top of finger 5, which is still down. Presses beyond kMaxTouches are
  // dropped.
  for (int id = 10; id < 30; ++id) input().PointerDown(id, {1, 1});
  Tick();
  EXPECT_EQ(Input::touchCount(), static_cast<int>(InputSystem::kMaxTouches));
  // An index on either side of the valid range gives a touch with finger id -1, so callers can
  // test for that.
  EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
  EXPECT_EQ(Input::GetTouch(Input::touchCount()).fingerId, -1);
}

TEST_F(PointerTest, MouseHoverMovesTheMousePositionOnly) {
  // Finger 0 is the exception to the rule that moves without a press are ignored: it is the mouse
  // hovering, so the position changes but no touch or key appears.
  input().PointerMove(0, {300, 200});
  Tick();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 300);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 200);
  EXPECT_FALSE(Input::GetKey(KeyCode::Mouse0));
}

TEST_F(PointerTest, ReleaseAllCancelsTouches) {
  input().PointerDown(0, {1, 1});
  Tick();
  input().PointerDown(3, {2, 2});  // still queued
  // Finger 0 is canceled in the next frame and Mouse0 gets its up edge. Finger 3 has not been
  // shown yet, so it first appears as begun and is canceled one frame later, and game code never
  // meets a cancel without a beginning.
  input().ReleaseAll();
  Tick();
  Tick();
  Tick();
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"0B@1,1 dh-", "0C@1,1 3B@2,2 --u", "3C@2,2 ---", "---"}));
}

}  // namespace
}  // namespace prowl
