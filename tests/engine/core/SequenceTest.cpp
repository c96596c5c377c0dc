// Timed sequences and delayed calls.
#include <cmath>

#include "tests/engine/core/CoreTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

// Most sequences log their name and the frame they resumed in. The first Tick is frame 1, so
// "real@13" means the wait ended during the thirteenth Tick.
struct Owner : Component {
  std::vector<std::string> log;
  int pings = 0;
  int* pingsOutside = nullptr;  // still readable once the owner is gone

  // The name is passed by value because a coroutine keeps its parameters in its own frame. A
  // reference to the caller's temporary string would dangle after the first wait.
  Sequence Scaled(std::string name, float seconds) {
    co_await WaitSeconds(seconds);
    log.push_back(name + "@" + std::to_string(Time::frameCount()));
  }
  Sequence Real(std::string name, float seconds) {
    co_await WaitRealtime(seconds);
    log.push_back(name + "@" + std::to_string(Time::frameCount()));
  }
  Sequence Steps() {
    log.push_back("begin");
    co_await NextFrame();
    log.push_back("next@" + std::to_string(Time::frameCount()));
    co_await EndOfFrame();
    log.push_back("eof@" + std::to_string(Time::frameCount()));
  }
  // The flag is read through a pointer each time the condition is checked, so the caller's
  // variable has to outlive the sequence.
  Sequence Until(const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    log.push_back("until@" + std::to_string(Time::frameCount()));
  }
  // Counts after the wait, so starting the sequence leaves the counter at 0 and each completed
  // frame adds one.
  Sequence Forever(int* counter) {
    for (;;) {
      co_await NextFrame();
      ++*counter;
    }
  }
  Sequence DeactivateSelfThenContinue() {
    co_await WaitSeconds(0.1f);
    gameObject().SetActive(false);
    log.push_back("after deactivate");  // runs: the frame ends at its next wait
    co_await NextFrame();
    log.push_back("never");
  }
  Sequence ManyWaits(int n) {
    for (int i = 0; i < n; ++i) co_await NextFrame();
    log.push_back("done");
  }
  // Scaled time as seen from inside each Ping, used to check that a call runs at its own due time.
  std::vector<double> pingTimes;
  Sequence Every(float seconds, int* wakes) {
    for (;;) {
      co_await WaitSeconds(seconds);
      ++*wakes;
    }
  }
  void Ping() {
    ++pings;
    pingTimes.push_back(Time::time());
    if (pingsOutside) ++*pingsOutside;
  }
  void Update() override {}
};

class Sequences : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // Invoke finds its operation by text, so Ping has to be registered for this type before a test
    // can call it by name.
    engine().registry().Component<Owner>("TestOwner").Op("Ping", &Owner::Ping);
    owner = CreateGameObject("owner")->AddComponent<Owner>();
  }
  Owner* owner = nullptr;
};

TEST_F(Sequences, ScaledWaitsFreezeAtTimeScaleZeroRealTimeDoesNot) {
  owner->StartSequence(owner->Scaled("scaled", 1.0f));
  owner->StartSequence(owner->Real("real", 1.3f));
  Time::SetTimeScale(0);
  // At 0.1 s a frame the 1.3 s real wait ends in frame 13, while the scaled wait has not moved
  // after 100 frames.
  engine().Run(100, 0.1f);  // 10 s of real time
  EXPECT_EQ(owner->log, (std::vector<std::string>{"real@13"}));
  Time::SetTimeScale(1);
  // Nine frames give 0.9 s of scaled time, just short of the 1 s wait. The tenth, frame 110,
  // completes it.
  engine().Run(9, 0.1f);
  EXPECT_EQ(owner->log.size(), 1u);
  engine().Tick(0.1f);
  EXPECT_EQ(owner->log.back(), "scaled@110");
}

TEST_F(Sequences, WaitEndsOnTheFrameItIsDue) {
  // 4 s at 0.1 s frames: due on the 40th frame, not one late through float drift.
  owner->StartSequence(owner->Scaled("kill", 4.0f));
  engine().Run(39, 0.1f);
  EXPECT_TRUE(owner->log.empty());
  engine().Tick(0.1f);
  EXPECT_EQ(owner->log, (std::vector<std::string>{"kill@40"}));
}

TEST_F(Sequences, NextFrameEndOfFrameAndWaitUntil) {
  bool flag = false;
  owner->StartSequence(owner->Steps());
  owner->StartSequence(owner->Until(&flag));
  EXPECT_EQ(owner->log, (std::vector<std::string>{"begin"}));  // runs at once to its first wait
  engine().Tick(0.01f);
  // The end of frame 1 still lies ahead when NextFrame resumes in it, so both waits finish within
  // one Tick.
  EXPECT_EQ(owner->log, (std::vector<std::string>{"begin", "next@1", "eof@1"}));
  engine().Tick(0.01f);
  // Set between Ticks, after the condition came out false in frames 1 and 2. It is seen in frame
  // 3.
  flag = true;
  engine().Tick(0.01f);
  EXPECT_EQ(owner->log.back(), "until@3");
}

TEST_F(Sequences, SeveralInstancesRunSideBySide) {
  owner->StartSequence(owner->Scaled("a", 0.2f));
  owner->StartSequence(owner->Scaled("b", 0.1f));
  owner->StartSequence(owner->Scaled("c", 0.2f));
  engine().Run(3, 0.1f);
  // Due time decides first, so b goes ahead although it was started second. Sequences due in the
  // same frame, a and c, keep the order they were started in.
  EXPECT_EQ(owner->log, (std::vector<std::string>{"b@1", "a@2", "c@2"}));
}

TEST_F(Sequences, StopSequenceEndsOnlyThatOne) {
  int a = 0, b = 0;
  SequenceHandle ha = owner->StartSequence(owner->Forever(&a));
  SequenceHandle hb = owner->StartSequence(owner->Forever(&b));
  engine().Run(2, 0.01f);
  owner->StopSequence(ha);
  // The handle reports the stop straight away, before another Tick.
  EXPECT_FALSE(ha.running());
  EXPECT_TRUE(hb.running());
  engine().Run(3, 0.01f);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 5);
}

TEST_F(Sequences, DeactivationAndDestructionEndSequences) {
  int count = 0;
  SequenceHandle h = owner->StartSequence(owner->Forever(&count));
  engine().Tick(0.01f);
  // Ends the sequence on the spot, unlike Destroy further down, which needs a Tick to take effect.
  owner->gameObject().SetActive(false);
  EXPECT_FALSE(h.running());
  owner->gameObject().SetActive(true);
  engine().Run(3, 0.01f);
  EXPECT_EQ(count, 1);  // not resumed on reactivation

  // A deactivated parent ends its children's sequences too.
  GameObject* parent = CreateGameObject("parent");
  auto* child = CreateGameObject("child", &parent->transform())->AddComponent<Owner>();
  SequenceHandle hc = child->StartSequence(child->Forever(&count));
  parent->SetActive(false);
  EXPECT_FALSE(hc.running());

  SequenceHandle hd = owner->StartSequence(owner->Forever(&count));
  Destroy(&owner->gameObject());
  engine().Tick(0.01f);
  EXPECT_FALSE(hd.running());
  // Checks the scheduler itself as well as the handles: ended sequences must leave no entry
  // behind.
  EXPECT_EQ(engine().scheduler().runningCount(), 0u);
}

TEST_F(Sequences, SequenceThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  owner->StartSequence(owner->DeactivateSelfThenContinue());
  // The 0.1 s wait is over in the first frame. The other four give the sequence every chance to
  // reach its last log line, which it must not do.
  engine().Run(5, 0.1f);
  EXPECT_EQ(owner->log, (std::vector<std::string>{"after deactivate"}));
  EXPECT_EQ(engine().scheduler().runningCount(), 0u);
}

TEST_F(Sequences, InactiveOwnerStartsNothing) {
  owner->gameObject().SetActive(false);
  // An inactive owner still hands back a handle that can be queried; it just reports that nothing
  // is running.
  SequenceHandle h = owner->StartSequence(owner->Scaled("x", 0.1f));
  EXPECT_FALSE(h.running());
  engine().Run(3, 0.1f);
  EXPECT_TRUE(owner->log.empty());
}

TEST_F(Sequences, LongRunOfWaitsDoesNotGrowTheStack) {
  owner->StartSequence(owner->ManyWaits(20000));
  // Wait number 20000 ends in frame 20000, so one frame is to spare. If each resume were nested in
  // the one before, that many would pile up on the call stack.
  engine().Run(20001, 0.001f);
  EXPECT_EQ(owner->log, (std::vector<std::string>{"done"}));
}

TEST_F(Sequences, InvokeAndInvokeRepeatingByName) {
  owner->Invoke("Ping", 0.25f);
  // A delay of 0.25 falls between the frames at 0.2 and 0.3, so the call comes in the third frame.
  engine().Run(2, 0.1f);
  EXPECT_EQ(owner->pings, 0);
  engine().Tick(0.1f);
  EXPECT_EQ(owner->pings, 1);
  engine().Run(10, 0.1f);
  EXPECT_EQ(owner->pings, 1);  // once only

  owner->InvokeRepeating("Ping", 0.1f, 0.2f);
  engine().Run(5, 0.1f);  // due at 0.1, 0.3, 0.5 after the call
  // The one call from before plus three repeats.
  EXPECT_EQ(owner->pings, 4);
  EXPECT_TRUE(owner->IsInvoking("Ping"));
  owner->CancelInvoke("Ping");
  engine().Run(5, 0.1f);
  EXPECT_EQ(owner->pings, 4);
}

TEST_F(Sequences, InvokeSurvivesDeactivationButNotDestruction) {
  int pings = 0;
  owner->pingsOutside = &pings;
  owner->Invoke("Ping", 0.1f);
  // Deactivation ends sequences but leaves a pending Invoke alone.
  owner->gameObject().SetActive(false);
  engine().Run(2, 0.1f);
  EXPECT_EQ(pings, 1);

  owner->gameObject().SetActive(true);
  owner->Invoke("Ping", 0.25f);
  // Takes effect in the first of the three frames, well before the call would be due at 0.25.
  Destroy(&owner->gameObject());
  engine().Run(3, 0.1f);
  EXPECT_EQ(pings, 1);
}

TEST_F(Sequences, InvokeOfUnknownOperationLogsAndGoesOn) {
  // The operation name is plain text, so a wrong one only shows at run time. It has to end in a
  // log line naming it, with Tick returning as usual.
  owner->Invoke("NoSuchOp", 0.0f);
  engine().Tick(0.1f);
  auto lines = LogTexts();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("NoSuchOp"), std::string::npos);
}

TEST_F(Sequences, InvokeFrozenAtTimeScaleZero) {
  owner->Invoke("Ping", 0.1f);
  Time::SetTimeScale(0);
  // One second of real time passes, ten times the delay, but the delay counts scaled time.
  engine().Run(10, 0.1f);
  EXPECT_EQ(owner->pings, 0);
}

// A repeating invoke keeps its rate whatever the frame step: it runs as often
// as its period fits into the scaled time, each call at its own due time.
struct RateCase {
  float period;
  float step;       // frame step of the first second
  float laterStep;  // frame step after the pause
};

// Takes the Owner setup from Sequences and adds GetParam for the table of cases.
class InvokeRate : public Sequences, public ::testing::WithParamInterface<RateCase> {};

TEST_P(InvokeRate, RepeatsAsOftenAsThePeriodFitsAndPausesWithTime) {
  const RateCase c = GetParam();
  owner->InvokeRepeating("Ping", c.period, c.period);
  // Rounded because 0.01f is not exactly 0.01, which leaves 1 / period slightly off a whole
  // number.
  const int perSecond = static_cast<int>(std::lround(1.0 / c.period));

  engine().RunFor(1.0f, c.step);
  const double t1 = Time::time();
  // The count is worked out from the time really reached, since the frames need not add up to
  // exactly one second. The 1e-6 keeps a quotient such as 99.9999999 from being floored to 99.
  EXPECT_EQ(owner->pings, static_cast<int>(std::floor(t1 / c.period + 1e-6)));
  EXPECT_GE(owner->pings, perSecond);

  Time::SetTimeScale(0);
  engine().RunFor(0.5f, c.step);
  EXPECT_EQ(owner->pings, static_cast<int>(std::floor(t1 / c.period + 1e-6)));  // nothing while paused

  Time::SetTimeScale(1);
  engine().RunFor(1.0f, c.laterStep);
  const double t2 = Time::time();
  EXPECT_EQ(owner->pings, static_cast<int>(std::floor(t2 / c.period + 1e-6)));
  EXPECT_GE(owner->pings, 2 * perSecond);

  ASSERT_EQ(owner->pingTimes.size(), static_cast<size_t>(owner->pings));
  // Call i is due at (i + 1) periods. A frame of 1/30 s covers three or more periods of 0.01 s, so
  // several calls share one Tick and each must still see its own due time. The pause shifts
  // nothing, as scaled time stands still.
  for (size_t i = 0; i < owner->pingTimes.size(); ++i)
    ASSERT_NEAR(owner->pingTimes[i], (i + 1) * static_cast<double>(c.period), 1e-6) << "call " << i;
}

INSTANTIATE_TEST_SUITE_P(
    PeriodsAgainstFrameSteps, InvokeRate,
    ::testing::Values(RateCase{0.01f, 1 / 30.0f, 1 / 144.0f}, RateCase{0.01f, 1 / 60.0f, 1 / 30.0f},
                      RateCase{0.01f, 1 / 144.0f, 1 / 60.0f}, RateCase{0.02f, 1 / 30.0f, 1 / 60.0f},
                      RateCase{0.02f, 1 / 60.0f, 1 / 144.0f}, RateCase{0.02f, 1 / 144.0f, 1 / 30.0f},
                      RateCase{0.5f, 1 / 30.0f, 1 / 60.0f}, RateCase{0.5f, 1 / 60.0f, 1 / 144.0f},
                      RateCase{0.5f, 1 / 144.0f, 1 / 30.0f}),
    [](const ::testing::TestParamInfo<RateCase>& info) {
      // GoogleTest does not accept dots in test names, so periods and rates are written as whole
      // numbers. The first case becomes period10ms_30fps_then144fps.
      auto ms = [](float s) { return std::to_string(std::lround(s * 1000)); };
      return "period" + ms(info.param.period) + "ms_" + std::to_string(std::lround(1 / info.param.step)) + "fps_then" +
             std::to_string(std::lround(1 / info.param.laterStep)) + "fps";
    });

TEST_F(Sequences, WaitingLoopKeepsItsPeriodWhenFramesDoNotDivideIt) {
  // 0.25 s waits on 0.1 s frames: counted from each due time, 4 wakes a
  // second; counted from the frame that woke them, only 3.3.
  int wakes = 0;
  owner->StartSequence(owner->Every(0.25f, &wakes));
  engine().Run(100, 0.1f);
  // 10 s hold 40 periods of 0.25 s. In the first second the wakes fall in frames 3, 5, 8 and 10,
  // for the due times 0.25, 0.5, 0.75 and 1.0.
  EXPECT_EQ(wakes, 40);
  Time::SetTimeScale(0);
  engine().Run(50, 0.1f);
  EXPECT_EQ(wakes, 40);
  Time::SetTimeScale(1);
  engine().Run(10, 0.1f);
  // One more second adds exactly four wakes, so the pause neither loses any nor brings a burst to
  // catch up.
  EXPECT_EQ(wakes, 44);
}

TEST_F(Sequences, TinyRepeatPeriodIsRaisedToTheFloorSoAFrameStaysBounded) {
  owner->InvokeRepeating("Ping", 0.001f, 1e-7f);
  engine().Tick(0.1f);  // calls at 0.001, 0.002, ... 0.1
  // The period is raised to 0.001, which gives 100 calls in 0.1 s. At 1e-7 this one frame would
  // have to make about a million.
  EXPECT_EQ(owner->pings, 100);
}

TEST_F(Sequences, InvokeSelfWithNoDelayWaitsForTheNextFrame) {
  struct Again : Component {
    int calls = 0;
    // Registered as "Again" but spelled differently here, because a member function cannot carry
    // the name of its class.
    void Again_() {
      ++calls;
      // A zero delay has to mean the next frame. If the new call ran within the same one, this
      // would repeat without end.
      Invoke("Again", 0);
    }
  };
  engine().registry().Component<Again>("TestAgain").Op("Again", &Again::Again_);
  auto* a = CreateGameObject("again")->AddComponent<Again>();
  a->Invoke("Again", 0);
  engine().Run(3, 0.02f);
  EXPECT_EQ(a->calls, 3);
}

}  // namespace
}  // namespace prowl
