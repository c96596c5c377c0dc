/*
 * Turns key input into animator parameter writes by running a fixed table of rules from top to
 * bottom each frame. Update walks the rows, Fires tests one against the keys and the time counter,
 * and Apply makes its writes and runs its side effect. Several rows can fire in one frame, and a
 * later write to a parameter replaces an earlier one, so row order decides the outcome. The
 * counter is shared: some rows test it and others reset it, which changes what the rows below them
 * see in the same frame.
 */
#include "dressing/Snowleopard.h"

#include "platform/animation.h"
#include "platform/registry.h"

namespace prowl {

namespace {

using When = RigRow::When;
using Effect = RigRow::Effect;
using K = KeyCode;

// The true writes come first, then the false ones, so a name in both lists would end up false.
// Only the pointers are stored, so the names must be literals or otherwise outlive the table.
std::vector<RigRow::Write> Set(std::initializer_list<const char*> on, std::initializer_list<const char*> off) {
  std::vector<RigRow::Write> w;
  for (const char* p : on) w.push_back({p, true});
  for (const char* p : off) w.push_back({p, false});
  return w;
}

// Writes in the exact order the rule gives them.
std::vector<RigRow::Write> Ordered(std::initializer_list<RigRow::Write> writes) { return writes; }

// Steps 15 to 17: the parameters a sneak clears after its own two.
const std::initializer_list<const char*> kSneakList = {
    "idle", "walk", "run", "runleft", "runright", "trot", "trotleft", "trotright", "turnleft",
    "turnright", "runleft", "runright", "getup", "attack1", "attack2", "attack3", "growl"};

// None of the three sneak parameters is in the shared list, so each caller must clear the other
// two through its own list.
std::vector<RigRow::Write> Sneak(const char* on, std::initializer_list<const char*> first) {
  std::vector<RigRow::Write> w = Set({on}, first);
  for (const char* p : kSneakList) w.push_back({p, false});
  return w;
}

// The place of a row matters, not its number. Rows 9 to 17 stand below 6 to 8 so that a modifier
// overrides the plain key: W pressed with Right Shift held fires 6, which sets walk, then 9, which
// clears walk and sets trot. Rows 181 and 182 must stay directly below 18, the row they depend on.
std::vector<RigRow> MakeRows() {
  return {
      {1, When::Always, {}, K::None, -1, {}},
      {2, When::Held, {K::H}, K::None, -1, Ordered({{"growl", false}, {"hit", true}}), Effect::ResetTime},
      {3, When::TimeAbove, {}, K::None, 0.5f, Set({"growl"}, {"hit"})},
      {4, When::AnyReleased, {K::W, K::RightControl, K::E, K::RightAlt, K::RightShift, K::A, K::D}, K::None, -1,
       Set({"idle"}, {"walk", "run", "trot", "trotleft", "trotright", "turnleft", "turnright", "runleft", "runright",
                      "sneak", "sneakleft", "sneakright", "getup", "attack2", "attack3", "eat"})},
      {5, When::AnyReleased, {K::G}, K::None, -1,
       Set({"growl"}, {"idle", "walk", "run", "trot", "trotleft", "trotright", "turnleft", "turnright", "runleft",
                       "runright", "sneak", "sneakleft", "sneakright", "getup", "attack2", "attack3"})},
      {6, When::Pressed, {K::W}, K::None, -1,
       Set({"walk"}, {"idle", "run", "trot", "trotleft", "trotright", "turnleft", "turnright", "runright", "runleft",
                      "idlelay", "getup", "sneak", "sneakleft", "sneakright", "growl"})},
      {7, When::Pressed, {K::A}, K::None, -1,
       Set({"turnleft"}, {"turnright", "walk", "run", "runleft", "runright", "trotleft", "trotright", "trot", "idle",
                          "sneak", "sneakleft", "sneakright", "growl"})},
      {8, When::Pressed, {K::D}, K::None, -1,
       Set({"turnright"}, {"turnleft", "walk", "run", "runleft", "runright", "trotleft", "trotright", "trot", "idle",
                           "sneak", "sneakleft", "sneakright", "growl"})},
      {9, When::Pressed, {K::W}, K::RightShift, -1,
       Set({"trot"}, {"trotleft", "trotright", "run", "runleft", "runright", "walk", "turnleft", "turnright", "idle"})},
      {10, When::Pressed, {K::A}, K::RightShift, -1,
       Set({"trotleft"}, {"trotright", "trot", "run", "runleft", "runright", "walk", "idle", "turnleft", "turnright"})},
      {11, When::Pressed, {K::D}, K::RightShift, -1,
       Set({"trotright"}, {"trotleft", "trot", "run", "runleft", "runright", "walk", "idle", "turnleft", "turnright"})},
      {12, When::Pressed, {K::W}, K::RightControl, -1,
       Set({"run"}, {"walk", "idle", "trot", "trotleft", "trotright", "turnleft", "turnright", "runleft", "runright"})},
      {13, When::Pressed, {K::A}, K::RightControl, -1,
       Set({"runleft"}, {"runright", "turnleft", "turnright", "run", "walk", "idle", "trotleft", "trotright", "trot"})},
      {14, When::Pressed, {K::D}, K::RightControl, -1,
       Set({"runright"}, {"runleft", "turnleft", "turnright", "run", "walk", "idle", "trotleft", "trotright", "trot"})},
      {15, When::Pressed, {K::W}, K::RightAlt, -1, Sneak("sneak", {"sneakleft", "sneakright"})},
      {16, When::Pressed, {K::A}, K::RightAlt, -1, Sneak("sneakleft", {"sneak", "sneakright"})},
      {17, When::Pressed, {K::D}, K::RightAlt, -1, Sneak("sneakright", {"sneakleft", "sneak"})},
      {18, When::Pressed, {K::L}, K::None, -1,
       Ordered({{"lay", true}, {"idle", false}, {"idlelay", true}, {"sleeping", false}})},
      {181, When::TimeAbove, {}, K::None, 5.0f,
       Ordered({{"getup", false}, {"idlelay", true}, {"lay", false}, {"sleep", false}}), Effect::None, 18},
      {182, When::Held, {K::L}, K::None, 2.0f, Set({"getup"}, {"idlelay", "lay", "sleep"}), Effect::ResetTime, 18},
      {19, When::Pressed, {K::R}, K::None, -1, Ordered({{"sleeping", false}, {"idlelay", false}, {"getup", true}})},
      {20, When::Held, {K::R}, K::None, -1, Ordered({{"idlelay", false}, {"sleep", true}, {"getup", false}})},
      {21, When::Pressed, {K::Space}, K::None, -1,
       Set({"jump"}, {"run", "walk", "runleft", "runright", "turnleft", "turnright", "trot", "trotright", "trotleft"}),
       Effect::StartRun},
      {22, When::Pressed, {K::F}, K::None, -1,
       Set({"attack1"}, {"jump", "run", "walk", "runleft", "runright", "turnleft", "turnright", "trot", "trotright",
                         "trotleft", "idle", "sneak", "sneakleft", "sneakright", "hit"}),
       Effect::StartRun},
      {23, When::Pressed, {K::G}, K::None, 1.0f,
       Set({"attack3"}, {"growl", "jump", "run", "walk", "runleft", "runright", "turnleft", "turnright", "trot",
                         "trotright", "trotleft", "attack1", "attack2", "idle", "sneak", "sneakleft", "sneakright",
                         "hit"}),
       Effect::ResetTime},
      {24, When::Pressed, {K::G}, K::None, 0.0f,
       Set({"attack2"}, {"growl", "attack1", "attack3", "idle", "jump", "run", "walk", "runleft", "runright",
                         "turnleft", "turnright", "trot", "trotright", "trotleft", "sneak", "sneakleft", "sneakright",
                         "hit"})},
      {25, When::Pressed, {K::E}, K::None, -1, Ordered({{"idle", false}, {"eat", true}})},
      {26, When::Held, {K::Keypad0}, K::None, -1, Ordered({{"die", true}, {"growl", false}})},
  };
}

}  // namespace

// The table is built on the first call and shared by all rigs from then on, so state that belongs
// to one rig, such as time, has to live in the component.
const std::vector<RigRow>& SnowleopardRows() {
  static const std::vector<RigRow> rows = MakeRows();
  return rows;
}

// A controller that is already set is kept; the lookup only fills an empty reference.
void Snowleopard::Start() {
  if (!snowleopard) snowleopard = GetComponent<Animator>();
}

bool Snowleopard::Fires(const RigRow& row) const {
  if (row.alsoHeld != KeyCode::None && !Input::GetKey(row.alsoHeld)) return false;
  // A negative limit means no test, and the comparison is strict. This keeps the two G rows apart:
  // at 1.5, row 23 fires and resets time to 0, so row 24, which needs more than 0, does not; at
  // 0.4 only row 24 fires.
  if (row.timeAbove >= 0 && !(time > row.timeAbove)) return false;
  switch (row.when) {
    case When::Always:
    // The limit was already checked above, so a TimeAbove row has nothing left to test.
    case When::TimeAbove:
      return true;
    case When::Held:
      // A Held or Pressed row must list at least one key, because front on an empty vector is
      // undefined. Keys after the first are ignored.
      return Input::GetKey(row.keys.front());
    case When::Pressed:
      return Input::GetKeyDown(row.keys.front());
    case When::AnyReleased:
      // One released key is enough, even while others in the list are still held: letting go of A
      // with W down fires row 4 and sets idle.
      for (KeyCode k : row.keys)
        if (Input::GetKeyUp(k)) return true;
      return false;
  }
  return false;
}

void Snowleopard::Apply(const RigRow& row) {
  // Row 1 has no writes and exists for this tick; it comes first so that the frame's time tests
  // see the new value. About 50 frames after H is let go, time passes 0.5 and row 3 clears hit,
  // unless another row resets time before that.
  if (row.step == 1) time += 0.01f;
  // Without an animator the writes are skipped, but the counter and the side effect still run.
  if (Animator* a = snowleopard.Get())
    for (const RigRow::Write& w : row.writes) a->SetBool(w.parameter, w.value);
  switch (row.effect) {
    case Effect::None:
      break;
    case Effect::ResetTime:
      time = 0;
      break;
    case Effect::StartRun:
      // Each firing starts a sequence of its own; one that is still waiting is not stopped here.
      StartSequence(run());
      break;
  }
}

void Snowleopard::Update() {
  int fired = 0;  // the last top-level step that fired, for its sub-rules
  for (const RigRow& row : SnowleopardRows()) {
    if (row.within != 0) {
      // Since fired lives for one frame, rows 181 and 182 can run only in the frame in which L
      // goes down.
      if (row.within == fired && Fires(row)) Apply(row);
      continue;
    }
    // Cleared even when this row does not fire, so that a sub-rule cannot attach to a row further
    // up.
    fired = 0;
    if (Fires(row)) {
      fired = row.step;
      Apply(row);
    }
  }
}

// Second half of rows 21 and 22: they set jump or attack1 at once, and after the delay this clears
// both and sets run.
Sequence Snowleopard::run() {
  co_await WaitSeconds{kRunDelay};
  // Fetched after the wait, so that no raw pointer is held while the sequence is suspended.
  if (Animator* a = snowleopard.Get()) {
    a->SetBool("run", true);
    a->SetBool("jump", false);
    a->SetBool("attack1", false);
  }
}

void Snowleopard::Register(Registry& registry) {
  registry.Component<Snowleopard>("Snowleopard")
      .Field("snowleopard", &Snowleopard::snowleopard)
      .Field("time", &Snowleopard::time);
  registry.Component<Snowleopard1, Snowleopard>("Snowleopard1");
}

}  // namespace prowl
