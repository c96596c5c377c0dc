/*
 * Checks how the Snowleopard script turns keys and its own counter, `time`, into the Animator's
 * bool parameters. The fixture puts an Animator and the rig on one object and runs a first frame.
 * A table of cases then describes a single event frame each, and every case runs twice: once with
 * all parameters true, to see what is cleared, and once with all false, to see what is set. The
 * remaining tests follow behaviour over many frames: the counter, the returning growl and the
 * delayed switch to running.
 */
#include <set>
#include <string>
#include <vector>

#include "dressing/Snowleopard.h"
#include "engine/input/InputSystem.h"
#include "platform/animation.h"
#include "platform/registry.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

// SetAll and Where work through this list, so a parameter left out of it would be neither reset
// nor compared by the table tests.
const std::vector<std::string> kParameters = {
    "idle",     "walk",      "run",        "trot",   "trotleft", "trotright", "turnleft", "turnright", "runleft",
    "runright", "sneak",     "sneakleft",  "sneakright", "getup", "attack1",  "attack2",  "attack3",   "eat",
    "growl",    "hit",       "jump",       "lay",    "idlelay",  "sleeping",  "sleep",    "die"};

// The rig's `time` grows by the same amount whatever the frame length, so this value does not
// affect the expected `time` values in the table.
constexpr float kDt = 1.0f / 60.0f;

class SnowleopardTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* go = CreateGameObject("SnowLeopard");
    anim = go->AddComponent<Animator>();
    // The controller is named before the first frame, so its parameters are in place when the
    // tests begin to set and read them.
    anim->controller = "Snowleopard";
    rig = go->AddComponent<Snowleopard>();
    engine().Tick(kDt);
  }
  InputSystem& input() { return engine().GetSystem<InputSystem>(); }
  void SetAll(bool value) {
    for (const std::string& p : kParameters) anim->SetBool(p, value);
  }
  // Returns the listed parameters that now hold `value`. Comparing whole sets also catches a write
  // that nobody expected, not just a missing one.
  std::set<std::string> Where(bool value) const {
    std::set<std::string> out;
    for (const std::string& p : kParameters)
      if (anim->GetBool(p) == value) out.insert(p);
    return out;
  }

  Animator* anim = nullptr;
  Snowleopard* rig = nullptr;
};

TEST_F(SnowleopardTest, ControllerOffersEveryParameter) {
  for (const std::string& p : kParameters) EXPECT_TRUE(anim->HasParameter(p)) << p;
}

// Each case: keys held beforehand, `time` before the event frame, the
// event, and the parameters that read false after that one frame (all start
// true, so a write of true shows only where it undoes a false).
struct RigCase {
  const char* name;
  std::vector<KeyCode> held;       // pressed (and settled) before the event
  float time;                      // `time` before the event frame's +0.01
  std::vector<KeyCode> press;      // pressed in the event frame
  std::vector<KeyCode> release;    // released in the event frame (held before)
  // Must be complete: a parameter the frame clears but this set omits fails the case.
  std::set<std::string> falseAfter;
  std::set<std::string> trueAfterAllFalse;  // checked with all parameters starting false
  // A reset row expects exactly 0 here; a row where `time` only advances expects its start plus
  // 0.01.
  float timeAfter;                 // < 0: not checked
};

// Cleared by all three sneak moves, steps 15 to 17. Each row joins on the two sneak directions it
// does not use, and step 15 also adds "idlelay".
const std::set<std::string> kSneakList = {"idle",     "walk",     "run",      "runleft", "runright", "trot",
                                          "trotleft", "trotright", "turnleft", "turnright", "getup", "attack1",
                                          "attack2",  "attack3",  "growl"};

// Takes `a` by value, so the shared sets stay unchanged; names found in both appear once.
std::set<std::string> Join(std::set<std::string> a, const std::set<std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// Expected sets describe the whole frame, not only the step in a row's name. With right Shift
// held, W first runs step 6, which sets "walk", and then step 9, which clears it and sets "trot".
// In those rows the second set given to Join holds what the earlier step cleared and the later one
// left alone.
std::vector<RigCase> Cases() {
  using K = KeyCode;
  // Shared by the rows where W, E, right Ctrl or AltGr is let go. "attack1" is not in it, so an
  // attack under way is not cut off by releasing one of these keys.
  const std::set<std::string> idleOff = {"walk",      "run",        "trot",    "trotleft", "trotright", "turnleft",
                                         "turnright", "runleft",    "runright", "sneak",   "sneakleft", "sneakright",
                                         "getup",     "attack2",    "attack3", "eat"};
  // A start `time` of 0.1 or 0.2 keeps step 3 quiet, since 0.01 more is still below 0.5. From 0.5
  // the frame reaches 0.51 and step 3 fires. In the 18b row 3.0 becomes 3.01: step 3 clears "hit"
  // and sets "growl", 18 sets "lay" and "idlelay", then 18b clears those two, sets "getup" and
  // puts `time` back to 0.
  return {
      {"Step2HHeld", {}, 0.2f, {K::H}, {}, {"growl"}, {"hit"}, 0.0f},
      {"Step3TimeAboveHalf", {}, 0.5f, {}, {}, {"hit"}, {"growl"}, 0.51f},
      {"Step4WReleased", {K::W}, 0.1f, {}, {K::W}, idleOff, {"idle"}, -1},
      {"Step4RightCtrlReleased", {K::RightControl}, 0.1f, {}, {K::RightControl}, idleOff, {"idle"}, -1},
      {"Step4AltGrReleased", {K::RightAlt}, 0.1f, {}, {K::RightAlt}, idleOff, {"idle"}, -1},
      {"Step4EReleased", {K::E}, 0.1f, {}, {K::E}, idleOff, {"idle"}, -1},
      {"Step5GReleased", {K::G}, 0.1f, {}, {K::G},
       {"idle", "walk", "run", "trot", "trotleft", "trotright", "turnleft", "turnright", "runleft", "runright", "sneak",
        "sneakleft", "sneakright", "getup", "attack2", "attack3"},
       {"growl"}, -1},
      {"Step6WPressed", {}, 0.1f, {K::W}, {},
       {"idle", "run", "trot", "trotleft", "trotright", "turnleft", "turnright", "runright", "runleft", "idlelay",
        "getup", "sneak", "sneakleft", "sneakright", "growl"},
       {"walk"}, -1},
      {"Step7APressed", {}, 0.1f, {K::A}, {},
       {"turnright", "walk", "run", "runleft", "runright", "trotleft", "trotright", "trot", "idle", "sneak", "sneakleft",
        "sneakright", "growl"},
       {"turnleft"}, -1},
      {"Step8DPressed", {}, 0.1f, {K::D}, {},
       {"turnleft", "walk", "run", "runleft", "runright", "trotleft", "trotright", "trot", "idle", "sneak", "sneakleft",
        "sneakright", "growl"},
       {"turnright"}, -1},
      // Steps 9-17 run after 6-8 in the same frame and overrule them.
      {"Step9ShiftW", {K::RightShift}, 0.1f, {K::W}, {},
       Join({"trotleft", "trotright", "run", "runleft", "runright", "walk", "turnleft", "turnright", "idle"},
            {"idlelay", "getup", "sneak", "sneakleft", "sneakright", "growl"}),
       {"trot"}, -1},
      {"Step10ShiftA", {K::RightShift}, 0.1f, {K::A}, {},
       Join({"trotright", "trot", "run", "runleft", "runright", "walk", "idle", "turnleft", "turnright"},
            {"sneak", "sneakleft", "sneakright", "growl"}),
       {"trotleft"}, -1},
      {"Step11ShiftD", {K::RightShift}, 0.1f, {K::D}, {},
       Join({"trotleft", "trot", "run", "runleft", "runright", "walk", "idle", "turnleft", "turnright"},
            {"sneak", "sneakleft", "sneakright", "growl"}),
       {"trotright"}, -1},
      {"Step12CtrlW", {K::RightControl}, 0.1f, {K::W}, {},
       Join({"walk", "idle", "trot", "trotleft", "trotright", "turnleft", "turnright", "runleft", "runright"},
            {"idlelay", "getup", "sneak", "sneakleft", "sneakright", "growl"}),
       {"run"}, -1},
      {"Step13CtrlA", {K::RightControl}, 0.1f, {K::A}, {},
       Join({"runright", "turnleft", "turnright", "run", "walk", "idle", "trotleft", "trotright", "trot"},
            {"sneak", "sneakleft", "sneakright", "growl"}),
       {"runleft"}, -1},
      {"Step14CtrlD", {K::RightControl}, 0.1f, {K::D}, {},
       Join({"runleft", "turnleft", "turnright", "run", "walk", "idle", "trotleft", "trotright", "trot"},
            {"sneak", "sneakleft", "sneakright", "growl"}),
       {"runright"}, -1},
      {"Step15AltGrW", {K::RightAlt}, 0.1f, {K::W}, {},
       Join(Join({"sneakleft", "sneakright"}, kSneakList), {"idlelay"}), {"sneak"}, -1},
      {"Step16AltGrA", {K::RightAlt}, 0.1f, {K::A}, {}, Join({"sneak", "sneakright"}, kSneakList), {"sneakleft"}, -1},
      {"Step17AltGrD", {K::RightAlt}, 0.1f, {K::D}, {}, Join({"sneakleft", "sneak"}, kSneakList), {"sneakright"}, -1},
      {"Step18LPressed", {}, 0.1f, {K::L}, {}, {"idle", "sleeping"}, {"lay", "idlelay"}, -1},
      // Step 3 fires first whenever `time` is past 0.5.
      // 18b: getting up clears what 18 just set and restarts the count.
      {"Step18bAfterTwo", {}, 3.0f, {K::L}, {}, {"hit", "idle", "sleeping", "idlelay", "lay", "sleep"}, {"growl", "getup"},
       0.0f},
      // 18a then 18b: 18b has the last word on "getup" and "idlelay".
      {"Step18aAfterFive", {}, 6.0f, {K::L}, {}, {"hit", "idle", "sleeping", "idlelay", "lay", "sleep"},
       {"growl", "getup"}, 0.0f},
      // 19 and 20 share the press frame: 20 clears the "getup" that 19 set.
      {"Step19And20RPressed", {}, 0.1f, {K::R}, {}, {"sleeping", "idlelay", "getup"}, {"sleep"}, -1},
      {"Step21SpacePressed", {}, 0.1f, {K::Space}, {},
       {"run", "walk", "runleft", "runright", "turnleft", "turnright", "trot", "trotright", "trotleft"}, {"jump"}, -1},
      {"Step22FPressed", {}, 0.1f, {K::F}, {},
       {"jump", "run", "walk", "runleft", "runright", "turnleft", "turnright", "trot", "trotright", "trotleft", "idle",
        "sneak", "sneakleft", "sneakright", "hit"},
       {"attack1"}, -1},
      // 23 resets `time`, so 24 does not fire in the same frame.
      {"Step23GAfterOne", {}, 1.0f, {K::G}, {},
       {"growl", "jump", "run", "walk", "runleft", "runright", "turnleft", "turnright", "trot", "trotright", "trotleft",
        "attack1", "attack2", "idle", "sneak", "sneakleft", "sneakright", "hit"},
       {"attack3"}, 0.0f},
      {"Step24GAfterZero", {}, 0.2f, {K::G}, {},
       {"growl", "attack1", "attack3", "idle", "jump", "run", "walk", "runleft", "runright", "turnleft", "turnright",
        "trot", "trotright", "trotleft", "sneak", "sneakleft", "sneakright", "hit"},
       {"attack2"}, -1},
      // H held sets `time` to exactly 0: G fires neither attack.
      {"GWithHHeldFiresNeither", {}, 2.0f, {K::H, K::G}, {}, {"growl"}, {"hit"}, 0.0f},
      {"Step25EPressed", {}, 0.1f, {K::E}, {}, {"idle"}, {"eat"}, -1},
      {"Step26Keypad0Held", {}, 0.1f, {K::Keypad0}, {}, {"growl"}, {"die"}, -1},
  };
}

class SnowleopardRowTest : public SnowleopardTest, public ::testing::WithParamInterface<RigCase> {
 protected:
  // Plays one case. Keys to be held or released go down a frame early, so in the event frame they
  // no longer count as newly pressed.
  void Event(const RigCase& c, bool startValue) {
    for (KeyCode k : c.held) input().PressKey(k);
    for (KeyCode k : c.release) input().PressKey(k);
    engine().Tick(kDt);
    // Done after the settling frame, because that frame already reacts to the held keys and
    // advances `time`; setting both now wipes its effects.
    SetAll(startValue);
    rig->time = c.time;
    for (KeyCode k : c.press) input().PressKey(k);
    for (KeyCode k : c.release) input().ReleaseKey(k);
    engine().Tick(kDt);
  }
};

// Starts with everything true, so exactly the parameters that the frame leaves cleared show up as
// false.
TEST_P(SnowleopardRowTest, WritesTheRowsParameters) {
  const RigCase& c = GetParam();
  Event(c, true);
  EXPECT_EQ(Where(false), c.falseAfter);
  if (c.timeAfter >= 0) {
    EXPECT_NEAR(rig->time, c.timeAfter, 1e-5f);
  }
}

// The counterpart with everything false at the start. It shows the writes of true, which the test
// above cannot tell from values that were true already.
TEST_P(SnowleopardRowTest, SetsItsTrueParameters) {
  const RigCase& c = GetParam();
  Event(c, false);
  EXPECT_EQ(Where(true), c.trueAfterAllFalse);
}

INSTANTIATE_TEST_SUITE_P(Rig, SnowleopardRowTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<RigCase>& info) { return std::string(info.param.name); });

TEST_F(SnowleopardTest, TimeGrowsPerFrameNotByFrameTime) {
  rig->time = 0;
  // At 0.01 a frame, 50 frames make 0.5 whether they last 0.1 s each, as here, or 0.001 s each, as
  // in the next run.
  engine().Run(50, 0.1f);
  EXPECT_NEAR(rig->time, 0.5f, 1e-4f);
  engine().Run(50, 0.001f);
  EXPECT_NEAR(rig->time, 1.0f, 1e-4f);
}

TEST_F(SnowleopardTest, GrowlComesBackFiftyOneFramesAfterHIsLetGo) {
  input().PressKey(KeyCode::H);
  // While H is down `time` is put back to 0 in each frame, so holding it longer does not bring the
  // growl any nearer.
  engine().Run(3, kDt);
  input().ReleaseKey(KeyCode::H);
  engine().Tick(kDt);
  ASSERT_FALSE(anim->GetBool("growl"));
  // Starts at 1 because the frame in which H was let go has already added the first 0.01. The
  // limit of 200 ends the loop if the growl never returns.
  int frames = 1;
  while (!anim->GetBool("growl") && frames < 200) {
    engine().Tick(kDt);
    ++frames;
  }
  // 0.01 a frame must pass 0.5: 51 frames, about 0.85 s at 60 fps.
  EXPECT_EQ(frames, 51);
}

TEST_F(SnowleopardTest, JumpEndsInRunHalfASecondLaterWithNoKeyHeld) {
  input().PressKey(KeyCode::Space);
  engine().Tick(0.1f);
  input().ReleaseKey(KeyCode::Space);
  // Cleared by hand, so that a true value later can only have been written by the delayed part of
  // the jump.
  anim->SetBool("run", false);
  ASSERT_TRUE(anim->GetBool("jump"));
  engine().Run(4, 0.1f);  // 0.4 s since the press frame
  EXPECT_FALSE(anim->GetBool("run"));
  // The fifth frame of 0.1 s completes the half second. "run" is set although no key is down, and
  // "jump" is cleared along with it.
  engine().Tick(0.1f);
  EXPECT_TRUE(anim->GetBool("run"));
  EXPECT_FALSE(anim->GetBool("jump"));
  EXPECT_FALSE(anim->GetBool("attack1"));
}

// Space and F each start their own half-second wait, and a second start neither cancels nor delays
// the first. Started at 0.1 and 0.3, they set "run" at 0.6 and 0.8.
TEST_F(SnowleopardTest, EachStartIsItsOwnRunSequence) {
  input().PressKey(KeyCode::Space);
  engine().Tick(0.1f);  // first start at 0.1
  input().ReleaseKey(KeyCode::Space);
  engine().Tick(0.1f);
  input().PressKey(KeyCode::F);
  engine().Tick(0.1f);  // second start at 0.3
  input().ReleaseKey(KeyCode::F);
  anim->SetBool("run", false);
  engine().Run(3, 0.1f);  // 0.6: the first has set "run"
  EXPECT_TRUE(anim->GetBool("run"));
  // Without this reset the first sequence's value would still be standing, and the second one's
  // write could not be seen.
  anim->SetBool("run", false);
  engine().Tick(0.1f);  // 0.7: not yet the second
  EXPECT_FALSE(anim->GetBool("run"));
  engine().Tick(0.1f);  // 0.8: the second
  EXPECT_TRUE(anim->GetBool("run"));
}

TEST_F(SnowleopardTest, SecondNameIsTheSameRig) {
  // Data that uses the second name must still load, so the type is looked up in the registry by
  // that name, created, and checked to be the same rig with the same named fields.
  const TypeInfo* second = GetRegistry().Find("Snowleopard1");
  ASSERT_NE(second, nullptr);
  auto made = second->create();
  EXPECT_NE(dynamic_cast<Snowleopard*>(made.get()), nullptr);
  EXPECT_NE(second->FindField("time"), nullptr);
  EXPECT_NE(second->FindField("snowleopard"), nullptr);
}

}  // namespace
}  // namespace prowl
