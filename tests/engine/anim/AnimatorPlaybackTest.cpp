// Playback of controller states: parameters, triggers, conditions, exit
// times, any-state transitions, clip lengths, clip events, time sources.
#include <algorithm>
#include <functional>

#include "tests/engine/anim/AnimTestSupport.h"

namespace prowl::test {
namespace {

using AnimatorPlayback = AnimTest;

int CountOf(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<int>(std::count(v.begin(), v.end(), s));
}

// Checks the defaults that the Cat fixture gives its parameters, then writes by name and reads by
// id, and the other way round, to show that both reach the same value.
TEST_F(AnimatorPlayback, ParametersStartAtDefaultsAndAnswerByNameAndId) {
  Animator* a = Spawn("Cat");
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.5f);
  EXPECT_EQ(a->GetInteger("Mode"), 0);
  EXPECT_FALSE(a->GetBool("Run"));

  a->SetBool("Run", true);
  EXPECT_TRUE(a->GetBool(Animator::StringToHash("Run")));
  a->SetInteger(Animator::StringToHash("Mode"), 3);
  EXPECT_EQ(a->GetInteger("Mode"), 3);
  a->SetFloat("Speed", -2.25f);
  EXPECT_FLOAT_EQ(a->GetFloat(Animator::StringToHash("Speed")), -2.25f);

  // Names are case-sensitive.
  EXPECT_TRUE(a->HasParameter("Jump"));
  EXPECT_FALSE(a->HasParameter("jump"));
  EXPECT_NE(Animator::StringToHash("Jump"), Animator::StringToHash("jump"));
  EXPECT_TRUE(Lines(LogLevel::Warning).empty());
}

TEST_F(AnimatorPlayback, TriggerFiresOneTransitionAndIsConsumed) {
  Animator* a = Spawn("Cat");
  engine().Tick(0.1f);
  a->SetTrigger("Jump");
  // A waiting trigger reads as a set bool. The transition that takes it clears it, as the check
  // after the tick shows.
  EXPECT_TRUE(a->GetBool("Jump"));
  engine().Tick(0.1f);
  EXPECT_TRUE(a->IsName("Jump"));
  EXPECT_FALSE(a->GetBool("Jump"));
  // The 0.5 s jump ends after five of these frames, which leaves five more in which a trigger
  // still set would start another.
  engine().Run(10, 0.1f);
  EXPECT_TRUE(a->IsName("Idle")) << "the consumed trigger must not jump again";

  // A trigger that no transition of the current state tests stays set
  // until one can take it.
  a->SetBool("Run", true);
  engine().Tick(0.1f);
  ASSERT_TRUE(a->IsName("Run"));
  a->SetTrigger("Jump");
  engine().Run(3, 0.1f);
  EXPECT_TRUE(a->IsName("Run"));
  EXPECT_TRUE(a->GetBool("Jump"));
  a->SetBool("Run", false);
  // One frame makes one move: this one goes from Run to Idle, and the next lets Idle take the
  // trigger that has been waiting.
  engine().Tick(0.1f);
  EXPECT_TRUE(a->IsName("Idle"));
  engine().Tick(0.1f);
  EXPECT_TRUE(a->IsName("Jump"));

  // ResetTrigger withdraws it.
  engine().Run(6, 0.1f);
  ASSERT_TRUE(a->IsName("Idle"));
  a->SetTrigger("Jump");
  a->ResetTrigger("Jump");
  engine().Tick(0.1f);
  EXPECT_TRUE(a->IsName("Idle"));
}

// Each row writes a controller with two looping states and one transition that depends on the
// condition under test. A single frame then shows whether it fired. Neither clip can end within
// that frame, so reaching B is the condition's doing.
TEST_F(AnimatorPlayback, ConditionsTable) {
  struct Case {
    const char* type;
    const char* mode;
    // Spliced into the JSON as it stands, so it is text and not a number.
    const char* threshold;  // "" for none
    std::function<void(Animator&)> set;
    bool fires;
  };
  // The comparisons are strict: 3 is neither Greater nor Less than a threshold of 3. Rows that set
  // nothing test the starting value, so the last one asks whether 0 is less than -0.5.
  const Case cases[] = {
      {"bool", "If", "", [](Animator& a) { a.SetBool("p", true); }, true},
      {"bool", "If", "", [](Animator&) {}, false},
      {"bool", "IfNot", "", [](Animator&) {}, true},
      {"bool", "IfNot", "", [](Animator& a) { a.SetBool("p", true); }, false},
      {"trigger", "If", "", [](Animator& a) { a.SetTrigger("p"); }, true},
      {"int", "Greater", "3", [](Animator& a) { a.SetInteger("p", 4); }, true},
      {"int", "Greater", "3", [](Animator& a) { a.SetInteger("p", 3); }, false},
      {"int", "Less", "3", [](Animator& a) { a.SetInteger("p", 2); }, true},
      {"int", "Less", "3", [](Animator& a) { a.SetInteger("p", 3); }, false},
      {"int", "Equals", "3", [](Animator& a) { a.SetInteger("p", 3); }, true},
      {"int", "Equals", "3", [](Animator& a) { a.SetInteger("p", -3); }, false},
      {"int", "NotEqual", "3", [](Animator& a) { a.SetInteger("p", 4); }, true},
      {"int", "NotEqual", "3", [](Animator& a) { a.SetInteger("p", 3); }, false},
      {"float", "Greater", "0.5", [](Animator& a) { a.SetFloat("p", 0.75f); }, true},
      {"float", "Greater", "0.5", [](Animator& a) { a.SetFloat("p", 0.5f); }, false},
      {"float", "Less", "0.5", [](Animator& a) { a.SetFloat("p", 0.25f); }, true},
      {"float", "Less", "-0.5", [](Animator&) {}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each row has its own name, Cond0, Cond1 and so on, so none can play a controller loaded for
    // an earlier row.
    const std::string name = "Cond" + std::to_string(n++);
    // The leading comma belongs to the optional part, so the JSON stays valid when there is no
    // threshold.
    std::string threshold = *c.threshold ? std::string(", \"threshold\": ") + c.threshold : "";
    WriteController(name, std::string(R"({"parameters": [{"name": "p", "type": ")") + c.type + R"("}],
      "states": [{"name": "A", "length": 1, "loop": true}, {"name": "B", "length": 1, "loop": true}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "p", "mode": ")" +
                                  c.mode + "\"" + threshold + "}]}]}");
    Animator* a = Spawn(name);
    c.set(*a);
    engine().Tick(0.1f);
    EXPECT_EQ(a->IsName("B"), c.fires) << c.type << " " << c.mode << " " << c.threshold;
  }
  EXPECT_TRUE(Lines(LogLevel::Error).empty());
  EXPECT_TRUE(Lines(LogLevel::Warning).empty());

  // Conditions of one transition must all hold.
  WriteController("Both", R"({"parameters": [{"name": "go", "type": "bool"}, {"name": "n", "type": "int"}],
      "states": [{"name": "A", "length": 1, "loop": true}, {"name": "B", "length": 1, "loop": true}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "go", "mode": "If"},
                       {"parameter": "n", "mode": "Greater", "threshold": 1}]}]})");
  Animator* both = Spawn("Both");
  both->SetBool("go", true);
  // go holds but n is still 0, which is not above 1, so the transition must wait.
  engine().Tick(0.1f);
  EXPECT_TRUE(both->IsName("A"));
  both->SetInteger("n", 2);
  engine().Tick(0.1f);
  EXPECT_TRUE(both->IsName("B"));
}

TEST_F(AnimatorPlayback, ExitTimeLeavesAtTheFrameThatReachesIt) {
  Animator* a = Spawn("Cat");
  a->SetTrigger("Jump");
  engine().Tick(0.1f);
  ASSERT_TRUE(a->IsName("Jump"));
  engine().Run(4, 0.1f);  // 0.4 s of a 0.5 s clip
  EXPECT_TRUE(a->IsName("Jump"));
  // The clip began at 0 on the tick that took the trigger, so four frames make 0.4 s of 0.5 s,
  // which is 0.8. The fifth reaches the end and leaves.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.8f, 1e-5);
  engine().Tick(0.1f);
  EXPECT_TRUE(a->IsName("Idle"));

  // A loop leaves only as it passes the exit point of a cycle: Idle -> Sit
  // at 0.5 of a 1 s cycle once Mode is 2. Set after this cycle's point, it
  // waits for the next one.
  engine().Run(7, 0.1f);
  // Idle began at 0 on the tick before these seven frames, so it stands at 0.7 when Mode changes.
  a->SetInteger("Mode", 2);
  engine().Run(7, 0.1f);  // 1.4 cycles
  EXPECT_TRUE(a->IsName("Idle"));
  engine().Tick(0.1f);  // 1.5
  EXPECT_TRUE(a->IsName("Sit"));
}

TEST_F(AnimatorPlayback, AnyStateTransitionsComeFirstAndMayRestartTheirTarget) {
  Animator* a = Spawn("Cat");
  a->SetBool("Run", true);
  engine().Tick(0.1f);
  ASSERT_TRUE(a->IsName("Run"));
  a->SetTrigger("Howl");
  engine().Tick(0.1f);
  EXPECT_TRUE(a->IsName("Howl"));

  // Howl may not restart itself: the clip plays on and the trigger waits.
  engine().Run(5, 0.1f);
  a->SetTrigger("Howl");
  engine().Tick(0.1f);
  EXPECT_TRUE(a->IsName("Howl"));
  // Six frames are 0.6 s of a 2 s clip, hence 0.3. A restart would have put it back to 0.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5);
  EXPECT_TRUE(a->GetBool("Howl"));

  // Death may restart itself (the default), and beats a state's own
  // transition that holds in the same frame.
  a->ResetTrigger("Howl");
  a->SetTrigger("Die");
  engine().Run(3, 0.1f);
  ASSERT_TRUE(a->IsName("Death"));
  // The first of the three frames enters Death at 0 and the other two play 0.2 s of its 1 s clip.
  ASSERT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5);
  a->SetTrigger("Die");
  engine().Tick(0.1f);
  EXPECT_TRUE(a->IsName("Death"));
  // Exactly 0, where playing on would have given 0.3: the frame that restarts a state does not
  // also advance it.
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_FALSE(a->GetBool("Die"));

  Animator* b = Spawn("Cat", "Other");
  b->SetBool("Run", true);
  b->SetTrigger("Die");
  // Idle's own transition to Run and the any-state one to Death both hold in this frame, and Death
  // must win.
  engine().Tick(0.1f);
  EXPECT_TRUE(b->IsName("Death"));
}

TEST_F(AnimatorPlayback, ClipLengthIsTheStatePlayingNow) {
  Animator* a = Spawn("Cat");
  EXPECT_FLOAT_EQ(a->currentClipLength(), 1.0f);
  a->SetBool("Run", true);
  engine().Tick(0.1f);
  AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Run"));
  EXPECT_EQ(info.nameHash, Animator::StringToHash("Run"));
  EXPECT_FLOAT_EQ(info.length, 0.5f);
  EXPECT_TRUE(info.loop);
  EXPECT_EQ(a->GetCurrentStateName(), "Run");

  // Asked right after the trigger, before the Animator has run, the
  // length is still that of the state being left.
  a->SetTrigger("Howl");
  EXPECT_FLOAT_EQ(a->currentClipLength(), 0.5f);
  engine().Tick(0.1f);
  EXPECT_FLOAT_EQ(a->currentClipLength(), 2.0f);

  // Only layer 0 exists.
  AnimatorStateInfo other = a->GetCurrentAnimatorStateInfo(1);
  EXPECT_EQ(other.name, "");
  EXPECT_FALSE(other.IsName("Howl"));
  EXPECT_EQ(other.length, 0.0f);
}

TEST_F(AnimatorPlayback, LoopsWrapAndOneShotsHoldTheirEnd) {
  Animator* a = Spawn("Cat");
  engine().Run(5, 0.25f);
  EXPECT_TRUE(a->IsName("Idle"));
  // Five steps of 0.25 s make 1.25 cycles, and a loop reports just the part of the current one.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5);

  a->SetTrigger("Die");
  engine().Tick(0.25f);
  engine().Run(8, 0.25f);  // twice the clip
  EXPECT_TRUE(a->IsName("Death"));
  // The state is held at exactly 1 and does not wrap or run past it.
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorPlayback, ClipEventsFireOnceAtTheirFrameOnEveryReceiver) {
  Animator* a = Spawn<Probe, Echo, Mute>("Cat");
  auto* probe = a->GetComponent<Probe>();
  auto* echo = a->GetComponent<Echo>();
  a->SetTrigger("Howl");
  engine().Tick(0.1f);
  ASSERT_TRUE(a->IsName("Howl"));
  // Forgets whatever was called before Howl, so the list below holds that state's events alone.
  probe->calls.clear();

  // Tick at 0 on the state's first frame; Ping at 0.25 of the 2 s clip:
  // the fifth frame of 0.1 s.
  engine().Tick(0.1f);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Tick"});
  engine().Run(3, 0.1f);
  EXPECT_EQ(probe->calls.size(), 1u);
  engine().Tick(0.1f);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Tick", "Ping"}));
  EXPECT_EQ(echo->pings, 1);

  // Count(7) at the end, the twentieth frame; the clip then leaves.
  engine().Run(14, 0.1f);
  // Nineteen frames have played by now, 1.9 s of 2 s, so the event at the end is still due.
  EXPECT_EQ(probe->calls.size(), 2u);
  engine().Tick(0.1f);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Tick", "Ping", "Count 7"}));
  EXPECT_TRUE(a->IsName("Idle"));

  engine().Run(30, 0.1f);
  // Idle calls Tick again in these three seconds, so the counts of single names are compared and
  // not the whole list.
  EXPECT_EQ(CountOf(probe->calls, "Ping"), 1);
  EXPECT_EQ(CountOf(probe->calls, "Count 7"), 1);
  EXPECT_EQ(echo->pings, 1);
  EXPECT_TRUE(Lines(LogLevel::Error).empty());
  EXPECT_TRUE(Lines(LogLevel::Warning).empty()) << "a component without the op is skipped quietly";
}

TEST_F(AnimatorPlayback, AnIntOperationTakesOnlyWholeNumbersThatFitAnInt) {
  WriteController("Args", R"({"states": [{"name": "Idle", "length": 1, "loop": true, "events": [
      {"time": 0.25, "op": "Count", "arg": 7.0}, {"time": 0.5, "op": "Count", "arg": 3e9},
      {"time": 0.75, "op": "Count", "arg": 2.5}]}]})");
  Animator* a = Spawn<Probe>("Args");
  // One second passes each of the three events once. 7.0 is whole and arrives as 7, 3e9 is above
  // the largest 32-bit int, 2147483647, and 2.5 is not whole. The two refusals share one log line.
  engine().Run(10, 0.1f);
  EXPECT_EQ(a->GetComponent<Probe>()->calls, std::vector<std::string>{"Count 7"});
  const std::string refused =
      "clip event \"Count\" of state \"Idle\" in controller \"Args\": Probe.Count cannot take its argument";
  EXPECT_EQ(Lines(LogLevel::Error), std::vector<std::string>{refused});  // once per controller and op
}

TEST_F(AnimatorPlayback, LoopEventsRecurEachCycleAndAMissingReceiverIsLoggedOnce) {
  Animator* a = Spawn<Probe>("Cat");
  // This one has no Probe, so Tick finds no receiver in any of the three cycles, yet a single
  // warning is expected.
  Spawn("Cat", "Bare");
  engine().Run(30, 0.1f);  // three cycles of Idle: Tick at 0.5, 1.5, 2.5 s
  EXPECT_EQ(CountOf(a->GetComponent<Probe>()->calls, "Tick"), 3);
  EXPECT_EQ(Lines(LogLevel::Warning),
            std::vector<std::string>{"clip event \"Tick\" of state \"Idle\" in controller \"Cat\": no component of "
                                     "\"Bare\" has this operation"});
}

TEST_F(AnimatorPlayback, EventsOfOneFrameRunInClipOrderAndStopWhenTheObjectGoes) {
  Animator* a = Spawn<Probe>("Cat");
  auto* probe = a->GetComponent<Probe>();
  a->SetTrigger("Howl");
  engine().Tick(0.1f);
  ASSERT_TRUE(a->IsName("Howl"));
  probe->calls.clear();

  // One frame of 3 s (speed 10) passes Tick (0), Ping (0.25) and Count
  // (1.0); Ping switches the object off, so Count and the exit do not happen.
  a->speed = 10;
  // Runs in the middle of the Animator's own pass over the frame's events, so the pass has to
  // notice after a call that its object has gone inactive.
  probe->onPing = [&] { a->gameObject().SetActive(false); };
  engine().Tick(0.3f);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Tick", "Ping"}));
  EXPECT_TRUE(a->IsName("Howl"));

  // Inactive, it does not advance; back on, it resumes where it was.
  engine().Run(3, 0.1f);
  // Cleared so that a further Ping could not switch the object off again.
  probe->onPing = nullptr;
  a->gameObject().SetActive(true);
  EXPECT_TRUE(a->IsName("Howl"));
  engine().Tick(0.1f);
  // The first active frame takes the exit that was cut short. Count was dropped when the object
  // went off and is not called late.
  EXPECT_TRUE(a->IsName("Idle"));
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Tick", "Ping"}));
}

TEST_F(AnimatorPlayback, UnknownParametersWarnOnceAndChangeNothing) {
  Animator* a = Spawn("Cat");
  a->SetBool("Nope", true);
  a->SetBool("Nope", true);
  // The warning belongs to the parameter and not to the call, so two SetBool calls, this trigger
  // and the read below add one line between them.
  a->SetTrigger("Nope");
  EXPECT_FALSE(a->GetBool("Nope"));
  a->SetFloat("Run", 2.0f);
  a->SetFloat("Run", 3.0f);
  EXPECT_FALSE(a->GetBool("Run"));
  a->SetInteger("Speed", 1);
  // An int given to a float parameter is refused and not converted, so the default stays.
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.5f);
  // An id with no parameter behind it has no name to report, so the warning shows the number.
  a->SetTrigger(12345);
  EXPECT_EQ(Lines(LogLevel::Warning), (std::vector<std::string>{
                                          "Animator of \"Cat\": parameter \"Nope\" does not exist in controller \"Cat\"",
                                          "Animator of \"Cat\": parameter \"Run\" is a bool, not a float",
                                          "Animator of \"Cat\": parameter \"Speed\" is a float, not an int",
                                          "Animator of \"Cat\": parameter id 12345 does not exist in controller \"Cat\"",
                                      }));

  // Bools and triggers answer each other's calls.
  a->SetTrigger("Run");
  EXPECT_TRUE(a->GetBool("Run"));
  engine().Tick(0.1f);
  EXPECT_TRUE(a->IsName("Run"));
  // Still the four lines from before: setting a bool through SetTrigger is accepted without a
  // warning.
  EXPECT_EQ(Lines(LogLevel::Warning).size(), 4u);
}

TEST_F(AnimatorPlayback, TimeSourceAndSpeed) {
  Animator* scaled = Spawn("Cat", "Scaled");
  Animator* unscaled = Spawn("Cat", "Unscaled");
  unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
  Animator* fast = Spawn("Cat", "Fast");
  fast->speed = 2;
  auto t = [](Animator* a) { return a->GetCurrentAnimatorStateInfo(0).normalizedTime; };

  engine().SetTimeScale(0.5f);
  engine().Tick(0.2f);
  // Idle lasts 1 s, so these numbers are seconds too. The 0.2 s frame at half time scale gives
  // 0.1, the unscaled animator takes the full 0.2, and speed 2 doubles 0.1 to 0.2.
  EXPECT_NEAR(t(scaled), 0.1f, 1e-5);
  EXPECT_NEAR(t(unscaled), 0.2f, 1e-5);
  EXPECT_NEAR(t(fast), 0.2f, 1e-5);

  engine().SetTimeScale(0);
  engine().Tick(0.2f);
  EXPECT_NEAR(t(scaled), 0.1f, 1e-5);
  // With the time scale at 0 just the unscaled animator moves on, from 0.2 to 0.4.
  EXPECT_NEAR(t(unscaled), 0.4f, 1e-5);
  EXPECT_NEAR(t(fast), 0.2f, 1e-5);
}

TEST_F(AnimatorPlayback, DestroyedAnimatorLeavesTheOthersPlaying) {
  Animator* gone = Spawn("Cat", "Gone");
  Animator* kept = Spawn("Cat", "Kept");
  // Taken while the animator is alive. After Destroy the test asks this reference and no longer
  // touches the raw pointer.
  Ref<Animator> goneRef(gone);
  engine().Tick(0.1f);
  Destroy(&gone->gameObject());
  engine().Run(3, 0.1f);
  EXPECT_FALSE(goneRef);
  // One frame before the destruction and three after it make 0.4 s, so the remaining animator
  // missed none.
  EXPECT_NEAR(kept->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-5);
}

}  // namespace
}  // namespace prowl::test
