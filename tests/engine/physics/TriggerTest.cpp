// Trigger enter/stay/exit and first-contact callbacks over fixed steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

using test::AddBox;
using test::AddSphere;
using test::Listen;
using Lines = std::vector<std::string>;

class PhysicsTriggers : public test::EngineTest {
 protected:
  // One fixed step; returns the callbacks it produced.
  Lines Step() {
    lines.clear();
    engine().Tick(0.02f);
    return lines;
  }
  Lines lines;
};

TEST_F(PhysicsTriggers, EnterStayExitAsABodyPassesThrough) {
  BoxCollider* zone = AddBox("Zone", {0, 0, 0}, {2, 2, 2}, /*trigger=*/true);
  SphereCollider* ball = AddSphere("Ball", {-2, 0, 0}, 0.5f);
  Listen(*zone, lines);
  Listen(*ball, lines);
  struct Case {
    float x;
    Lines expected;
  };
  const Case path[] = {
      {-2.0f, {}},
      {-1.0f, {"Zone enter Ball", "Ball enter Zone"}},
      {0.0f, {"Zone stay Ball", "Ball stay Zone"}},
      {1.0f, {"Zone stay Ball", "Ball stay Zone"}},
      {2.0f, {"Zone exit Ball", "Ball exit Zone"}},
      {3.0f, {}},
  };
  for (const Case& c : path) {
    SCOPED_TRACE(c.x);
    ball->transform().SetPosition({c.x, 0, 0});
    EXPECT_EQ(Step(), c.expected);
  }
}

// A body that moves every frame is described from the shape fields the world
// keeps: writes to them, to the resting zone's, and switching the body off
// and on still reach the next step, also after a query synced the move.
TEST_F(PhysicsTriggers, ShapeEditsAndSwitchesOfAMovingBodyReachTheNextStep) {
  BoxCollider* zone = AddBox("Zone", {0, 0, 0}, {4, 4, 4}, /*trigger=*/true);
  SphereCollider* ball = AddSphere("Ball", {3, 0, 0}, 0.5f);
  Listen(*zone, lines);
  float x = 3;
  auto step = [&](const std::function<void()>& edit) {
    x = x == 3 ? 3.01f : 3;
    ball->transform().SetPosition({x, 0, 0});
    Physics::CheckSphere({0, 50, 0}, 0.1f);  // syncs the move before the edit
    edit();
    return Step();
  };
  const struct {
    const char* what;
    std::function<void()> edit;
    Lines expected;
  } cases[] = {
      {"apart", [] {}, {}},
      {"radius grown", [&] { ball->radius = 1.5f; }, {"Zone enter Ball"}},
      {"unchanged", [] {}, {"Zone stay Ball"}},
      {"centre moved off", [&] { ball->center = Vector3{3, 0, 0}; }, {"Zone exit Ball"}},
      {"centre back", [&] { ball->center = Vector3{}; }, {"Zone enter Ball"}},
      {"zone shrunk", [&] { zone->size = Vector3{1, 1, 1}; }, {"Zone exit Ball"}},
      {"zone grown", [&] { zone->size = Vector3{4, 4, 4}; }, {"Zone enter Ball"}},
      {"ball off", [&] { ball->SetEnabled(false); }, {"Zone exit Ball"}},
      {"ball on", [&] { ball->SetEnabled(true); }, {"Zone enter Ball"}},
      {"ball a trigger too", [&] { ball->isTrigger = true; }, {"Zone stay Ball"}},
      {"object off", [&] { ball->gameObject().SetActive(false); }, {"Zone exit Ball"}},
      {"object on", [&] { ball->gameObject().SetActive(true); }, {"Zone enter Ball"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(step(c.edit), c.expected);
  }
}

TEST_F(PhysicsTriggers, TwoTriggersSetEachOtherOffButQueriesSkipThem) {
  auto* a = AddSphere("A", {0, 0, 0}, 1, true);
  auto* b = AddSphere("B", {1, 0, 0}, 1, true);
  Listen(*a, lines);
  Listen(*b, lines);
  EXPECT_EQ(Step(), (Lines{"A enter B", "B enter A"}));
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
}

TEST_F(PhysicsTriggers, SurvivorHearsExitWhenTheOtherSideLeaves) {
  struct Way {
    const char* name;
    bool zoneLeaves;  // else the ball leaves
    bool atFrameEnd;  // destruction: still there for the step of the call
    std::function<void(Collider&)> leave;
  };
  const Way ways[] = {
      {"deactivated", false, false, [](Collider& c) { c.gameObject().SetActive(false); }},
      {"collider disabled", false, false, [](Collider& c) { c.SetEnabled(false); }},
      {"object destroyed", false, true, [](Collider& c) { Destroy(&c.gameObject()); }},
      {"collider destroyed", false, true, [](Collider& c) { Destroy(&c); }},
      {"zone destroyed", true, true, [](Collider& c) { Destroy(&c.gameObject()); }},
      {"zone deactivated", true, false, [](Collider& c) { c.gameObject().SetActive(false); }},
  };
  float x = 0;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    x += 10;
    auto* zone = AddBox("Zone", {x, 0, 0}, {2, 2, 2}, true);
    auto* ball = AddSphere("Ball", {x, 0, 0}, 0.5f);
    Listen(*zone, lines);
    Listen(*ball, lines);
    const Ref<GameObject> zoneObject = &zone->gameObject(), ballObject = &ball->gameObject();
    ASSERT_EQ(Step().size(), 2u);  // both entered
    way.leave(way.zoneLeaves ? static_cast<Collider&>(*zone) : *ball);
    if (way.atFrameEnd) {
      EXPECT_EQ(Step(), (Lines{"Zone stay Ball", "Ball stay Zone"}));
    }
    EXPECT_EQ(Step(), (way.zoneLeaves ? Lines{"Ball exit Zone"} : Lines{"Zone exit Ball"}));
    EXPECT_EQ(Step(), Lines{});
    // Clean slate for the next way.
    Destroy(zoneObject.Get());
    Destroy(ballObject.Get());
    Step();
  }
}

// A wide trigger holds many pairs at once: they are kept in the body while
// few and elsewhere when many, and each must come and go on its own.
TEST_F(PhysicsTriggers, AZoneOverManyBodiesKeepsEachPairAsTheyComeAndGo) {
  BoxCollider* zone = AddBox("Zone", {0, 0, 0}, {40, 4, 40}, true);
  int zoneEnters = 0, zoneExits = 0;
  auto* counter = Listen(*zone, lines);
  counter->onEnter = [&](Collider&) { ++zoneEnters; };
  std::vector<SphereCollider*> balls;
  for (int i = 0; i < 12; ++i) balls.push_back(AddSphere("Ball" + std::to_string(i), {i * 3.0f - 16, 0, 0}, 0.5f));
  Step();
  EXPECT_EQ(zoneEnters, 12);
  // Leave one by one: far away, disabled, destroyed, in turns; the rest stay.
  for (int i = 11; i >= 0; --i) {
    SCOPED_TRACE(i);
    const std::string name = "Ball" + std::to_string(i);
    if (i % 3 == 0)
      balls[i]->transform().SetPosition({500, 0, 0});
    else if (i % 3 == 1)
      balls[i]->SetEnabled(false);
    else
      Destroy(&balls[i]->gameObject());
    Lines got = Step();
    if (i % 3 == 2) got = Step();  // destruction lands at the frame's end
    const auto exits = std::count(got.begin(), got.end(), "Zone exit " + name);
    zoneExits += static_cast<int>(exits);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](const std::string& l) { return l.rfind("Zone stay", 0) == 0; }),
              i);
  }
  EXPECT_EQ(zoneExits, 12);
  // And back: the moved and the disabled ones enter again.
  for (int i = 0; i < 12; ++i) {
    if (i % 3 == 0) balls[i]->transform().SetPosition({i * 3.0f - 16, 0, 0});
    if (i % 3 == 1) balls[i]->SetEnabled(true);
  }
  zoneEnters = 0;
  Step();
  EXPECT_EQ(zoneEnters, 8);
}

// Registered kinds are called only for the callbacks they override; an
// override inherited from a base counts, and one listener on an object is
// enough for its other components to stay silent without harm.
struct HearsStay : Component {
  int stays = 0;
  void OnTriggerStay(Collider&) override { ++stays; }
};
struct HearsStayThroughBase : HearsStay {};
struct HearsNothing : Component {};

TEST_F(PhysicsTriggers, RegisteredKindsHearTheCallbacksTheyOverride) {
  engine().registry().Component<HearsStay>("HearsStay");
  engine().registry().Component<HearsStayThroughBase>("HearsStayThroughBase");
  engine().registry().Component<HearsNothing>("HearsNothing");
  EXPECT_NE(engine().registry().Find("HearsStayThroughBase")->moments & kMomentTriggerStay, 0u);
  EXPECT_EQ(engine().registry().Find("HearsNothing")->moments & (kMomentTriggerEnter | kMomentTriggerStay), 0u);

  BoxCollider* zone = AddBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
  SphereCollider* ball = AddSphere("Ball", {0, 0, 0}, 0.5f);
  zone->gameObject().AddComponent<HearsNothing>();
  auto* inherited = ball->gameObject().AddComponent<HearsStayThroughBase>();
  Step();  // enter
  Step();
  Step();
  EXPECT_EQ(inherited->stays, 2);
  // A listener joining a pair that already touches hears its next stays.
  auto* direct = zone->gameObject().AddComponent<HearsStay>();
  Step();
  Step();
  EXPECT_EQ(direct->stays, 2);
  EXPECT_EQ(inherited->stays, 4);
  // The zone's listener destroyed, its object is counted again; the ball
  // still hears.
  Destroy(direct);
  Step();
  Step();
  EXPECT_EQ(inherited->stays, 6);
}

TEST_F(PhysicsTriggers, CallbacksMayDeactivateAndDestroyWhatTheyTouch) {
  auto* zone = AddBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
  auto* first = AddSphere("First", {-1, 0, 0}, 0.5f);
  auto* second = AddSphere("Second", {1, 0, 0}, 0.5f);
  Listen(*first, lines);
  Listen(*second, lines);
  Listen(*zone, lines)->onEnter = [&](Collider& other) {
    if (&other == first) other.gameObject().SetActive(false);
    if (&other == second) Destroy(&other.gameObject());
  };
  // First was deactivated before its own enter was delivered; Second still
  // hears its enter (destruction waits for the end of the frame).
  EXPECT_EQ(Step(), (Lines{"Zone enter First", "Zone enter Second", "Second enter Zone"}));
  Lines exits = Step();
  std::sort(exits.begin(), exits.end());
  EXPECT_EQ(exits, (Lines{"Zone exit First", "Zone exit Second"}));
  EXPECT_EQ(Step(), Lines{});
}

TEST_F(PhysicsTriggers, SceneryRestingOnSceneryReportsNoContact) {
  auto* ground = AddBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto* rock = AddBox("Rock", {0, 0.5f, 0}, {1, 1, 1});  // sits on the ground
  Listen(*ground, lines);
  Listen(*rock, lines);
  EXPECT_EQ(Step(), Lines{});
  EXPECT_EQ(Step(), Lines{});
  // A crate moved onto it is a contact, once.
  auto* crate = AddBox("Crate", {5, 3, 0}, {1, 1, 1});
  Listen(*crate, lines);
  EXPECT_EQ(Step(), Lines{});
  crate->transform().SetPosition({5, 0.5f, 0});
  EXPECT_EQ(Step(), (Lines{"Ground contact Crate", "Crate contact Ground"}));
  crate->transform().SetPosition({5, 0.49f, 0});
  EXPECT_EQ(Step(), Lines{});
}

// Contacts nobody hears are not tested: a crate shoved along the ground is
// no work for the step. A listener that comes while a contact lasts is not
// told of it; the next contact to begin is reported.
TEST_F(PhysicsTriggers, ContactListenersHearContactsThatBeginAfterThem) {
  AddBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto* crate = AddBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
  const PhysicsSystem& physics = engine().GetSystem<PhysicsSystem>();
  auto put = [&](float x, float y) {
    crate->transform().SetPosition({x, y, 0});
    return Step();
  };
  EXPECT_EQ(put(0.1f, 0.5f), Lines{});
  EXPECT_EQ(physics.pairsTestedLastStep(), 0u);
  Listen(*crate, lines);
  EXPECT_EQ(put(0.2f, 0.5f), Lines{});  // still on the ground
  EXPECT_EQ(physics.pairsTestedLastStep(), 1u);
  EXPECT_EQ(put(0.2f, 3), Lines{});  // lifted off
  EXPECT_EQ(put(0.3f, 0.5f), Lines{"Crate contact Ground"});
  // Likewise when the listener comes to the side that rests: the box that
  // moves is tested from then on, also while they stay near.
  auto* floor = AddBox("Floor", {40, -0.5f, 0}, {20, 1, 20});
  auto* box = AddBox("Box", {40, 0.5f, 0}, {1, 1, 1});
  auto shove = [&](float y) {
    box->transform().SetPosition({box->transform().position().x + 0.1f, y, 0});
    return Step();
  };
  EXPECT_EQ(shove(0.5f), Lines{});
  Listen(*floor, lines);
  EXPECT_EQ(shove(0.5f), Lines{});
  EXPECT_EQ(shove(0.65f), Lines{});  // just off it, too near to be swept
  EXPECT_EQ(shove(0.5f), (Lines{"Floor contact Box"}));
}

// Listeners of the pair tests below: enters and exits only, and stays only.
struct HearsEnterExit : Component {
  std::vector<std::string>* lines = nullptr;
  void Note(const char* what, Collider& other) {
    lines->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
};
struct HearsStayOnly : Component {
  std::vector<std::string>* lines = nullptr;
  void OnTriggerStay(Collider& other) override {
    lines->push_back(gameObject().name() + " stay " + other.gameObject().name());
  }
};

// A sphere whose pairs cannot change for a while (a creature's detection
// trigger walking the level) is not tested until they can; its enters and
// exits still come at the step the shapes meet or part: whichever side
// moves, after the other side moved and stopped, when a new one comes, and
// when it grows.
TEST_F(PhysicsTriggers, ASphereWithRoomIsTestedAgainBeforeItsPairsCanChange) {
  engine().registry().Component<HearsEnterExit>("HearsEnterExit");
  const PhysicsSystem& physics = engine().GetSystem<PhysicsSystem>();
  const Quaternion turned = Quaternion::Euler(0, 45, 0);
  using Path = std::function<float(int)>;
  struct Case {
    const char* what;
    bool rock;  // else a solid ball of radius 0.5
    Path eyeX, otherX, eyeRadius;
    int otherFrom = 0;  // the step the other is switched on
    // A post behind the eye, never touched, which gives it room before the
    // other comes.
    bool post = false;
  };
  auto wiggle = [](float x) { return [x](int step) { return x + (step % 2 ? 0.01f : 0.0f); }; };
  // From `from`, by `by` a step, between steps `start` and `stop`.
  auto walk = [](float from, float by, int start = 0, int stop = 1 << 20) {
    return [=](int step) { return from + by * static_cast<float>(std::clamp(step, start, stop) - start); };
  };
  auto fixed = [](float v) { return [v](int) { return v; }; };
  // Wiggling in place at x until step `at`, then walking on from there.
  auto wiggleThenWalk = [wiggle, walk](float x, int at, float by) {
    return [=](int step) { return step < at ? wiggle(x)(step) : walk(x, by, at)(step); };
  };
  const Case cases[] = {
      {"the eye walks past a turned rock", true, walk(-6.013f, 0.05f), fixed(0), fixed(2)},
      {"a rock walks past the resting eye", true, wiggle(0), walk(6.013f, -0.05f), fixed(2)},
      {"a rock stops near the eye, which goes to it", true, wiggleThenWalk(0, 100, 0.02f),
       walk(6.013f, -0.05f, 0, 48), fixed(2)},
      {"the eye and a ball walk through each other", false, walk(-6.013f, 0.03f), walk(6.007f, -0.03f), fixed(2)},
      {"a rock comes beside the eye, which goes to it", true, wiggleThenWalk(-4.5f, 60, 0.01f), fixed(0), fixed(2),
       40, true},
      {"the resting eye grows", true, wiggle(-4), fixed(0), [](int step) { return step < 40 ? 2.0f : 3.5f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* eye = AddSphere("Eye", {c.eyeX(0), 0, 0}, c.eyeRadius(0), /*trigger=*/true);
    eye->gameObject().AddComponent<HearsEnterExit>()->lines = &lines;
    Collider* other = c.rock ? static_cast<Collider*>(AddBox("Rock", {c.otherX(0), 0, 0}, {2, 2, 2}))
                             : AddSphere("Ball", {c.otherX(0), 0, 0}, 0.5f);
    if (c.rock) other->transform().SetRotation(turned);
    other->gameObject().SetActive(c.otherFrom == 0);
    BoxCollider* post = c.post ? AddBox("Post", {-9, 0, 0}, {2, 2, 2}) : nullptr;
    const std::string name = other->gameObject().name();
    bool touching = false;
    int enters = 0, untested = 0, paired = 0;
    for (int step = 0; step < 240; ++step) {
      const Vector3 at{c.eyeX(step), 0, 0}, otherAt{c.otherX(step), 0, 0};
      const float r = c.eyeRadius(step);
      eye->transform().SetPosition(at);
      eye->radius = r;
      other->transform().SetPosition(otherAt);
      if (step == c.otherFrom) other->gameObject().SetActive(true);
      float gap;
      if (c.rock) {
        const Vector3 local = Quaternion::Inverse(turned) * (at - otherAt);
        const Vector3 q{std::clamp(local.x, -1.0f, 1.0f), std::clamp(local.y, -1.0f, 1.0f),
                        std::clamp(local.z, -1.0f, 1.0f)};
        gap = (local - q).magnitude() - r;
      } else {
        gap = (at - otherAt).magnitude() - 0.5f - r;
      }
      const bool now = gap <= 0 && step >= c.otherFrom;
      enters += now && !touching;
      Lines expected;
      if (now != touching) expected.push_back("Eye " + std::string(now ? "enter " : "exit ") + name);
      touching = now;
      EXPECT_EQ(Step(), expected) << "step " << step;
      if (physics.pairCount() > 0) {
        ++paired;
        if (physics.pairsTestedLastStep() == 0) ++untested;
      }
    }
    EXPECT_EQ(enters, 1);
    // Against a rock that stays put, most steps of the moving eye test
    // nothing; a moving other side tests the pair itself.
    if (c.rock && c.otherX(0) == c.otherX(239)) {
      EXPECT_GT(untested * 2, paired);
    }
    Destroy(&eye->gameObject());
    Destroy(&other->gameObject());
    if (post) Destroy(&post->gameObject());
    Step();
  }
}

// Hundreds of trigger spheres over the ground, dropped onto it and lifted
// off it; each step's callbacks are checked against which are down.
class GroundDrops : public PhysicsTriggers {
 protected:
  static constexpr int kCount = 400;
  void Build(bool listenToAll) {
    // Registered, so that the engine knows which callbacks each overrides.
    engine().registry().Component<HearsEnterExit>("HearsEnterExit");
    engine().registry().Component<HearsStayOnly>("HearsStayOnly");
    AddBox("Ground", {0, -0.5f, 0}, {500, 1, 500});
    const int layer = LayerNameToLayer("Enemy");
    ASSERT_GE(layer, 0);
    engine().layers().SetMeet(layer, layer, false);
    for (int i = 0; i < kCount; ++i) {
      spheres.push_back(AddSphere("S" + std::to_string(i), {static_cast<float>(i) - 200, 10, 0}, 0.5f, true, layer));
      if (listenToAll)
        Listen(*spheres.back(), lines);
      else
        spheres.back()->gameObject().AddComponent<HearsEnterExit>()->lines = &lines;
    }
    down.assign(kCount, false);
    enters = true;
    stays = listenToAll;
  }
  void StepTo(const std::vector<bool>& next, const std::string& when) {
    Lines expected;
    for (int i = 0; i < kCount; ++i) {
      const std::string name = "S" + std::to_string(i);
      if (enters && next[i] && !down[i]) expected.push_back(name + " enter Ground");
      if (stays && next[i] && down[i]) expected.push_back(name + " stay Ground");
      if (enters && !next[i] && down[i]) expected.push_back(name + " exit Ground");
      if (next[i] != down[i])
        spheres[i]->transform().SetPosition({static_cast<float>(i) - 200, next[i] ? 0.2f : 10, 0});
    }
    down = next;
    Lines got = Step();
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected) << when;
  }
  // Dropped last first (pairs forming out of the bodies' order), then
  // flipped by halves, four times.
  void DropAndFlip(const std::string& tag) {
    std::vector<bool> next = down;
    for (int chunk = 3; chunk >= 0; --chunk) {
      for (int i = chunk * 100; i < (chunk + 1) * 100; ++i) next[i] = true;
      StepTo(next, tag + " drop " + std::to_string(chunk));
    }
    StepTo(next, tag + " resting");
    for (int round = 0; round < 4; ++round) {
      for (int i = kCount - 1; i >= 0; --i)
        if (i % 2 == round % 2) next[i] = !next[i];
      StepTo(next, tag + " round " + std::to_string(round));
    }
  }
  std::vector<SphereCollider*> spheres;
  std::vector<bool> down;
  bool enters = true, stays = true;
};

// Hundreds of pairs formed out of the bodies' order are put back in order
// between steps; what touches goes on touching, and enters, stays and exits
// stay right.
TEST_F(GroundDrops, ManyPairsFormingOutOfOrderKeepTheirState) {
  Build(/*listenToAll=*/true);
  DropAndFlip("all");
  StepTo(down, "resting again");
}

// With nobody listening to stays the step keeps no touching set; a stay
// listener that joins later hears exactly the pairs that touch, also when
// it joins at a step where others enter and leave.
TEST_F(GroundDrops, StayListenersJoiningLateHearWhatTouches) {
  Build(/*listenToAll=*/false);
  stays = false;
  DropAndFlip("enter and exit only");
  std::vector<HearsStayOnly*> listeners;
  auto join = [&] {
    listeners.clear();
    for (SphereCollider* s : spheres) {
      listeners.push_back(s->gameObject().AddComponent<HearsStayOnly>());
      listeners.back()->lines = &lines;
    }
  };
  join();
  stays = true;
  StepTo(down, "stays joined");
  std::vector<bool> next = down;
  for (int i = 0; i < kCount; i += 3) next[i] = !next[i];
  StepTo(next, "flipped a third");

  // Destroyed at the end of the frame: they still hear the step's stays.
  for (HearsStayOnly* l : listeners) Destroy(l);
  StepTo(next, "stays leaving");
  stays = false;
  for (int i = 1; i < kCount; i += 4) next[i] = !next[i];
  StepTo(next, "stays left");
  join();
  stays = true;
  for (int i = 2; i < kCount; i += 5) next[i] = !next[i];
  StepTo(next, "stays joined while others flip");
  StepTo(next, "resting with stays");
}

// Spheres over a bumpy heightfield: a trigger touches the field exactly when
// Bullet's own sphere test says it does, at rest and after moving (the step
// decides most of these without Bullet's triangle walk).
TEST_F(PhysicsTriggers, SphereTriggerOnHeightfieldAgreesWithBulletsTest) {
  constexpr int kRes = 17;
  auto* field = test::AddCollider<TerrainCollider>("Ground", {-16, 0, -16});
  field->size = {32, 6, 32};
  field->resolution = kRes;
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> unit(0, 1), across(-20, 20), height(-3, 9), radius(0.2f, 4);
  for (int i = 0; i < kRes * kRes; ++i) field->heights.push_back(unit(rng));
  // Triggers on a layer that does not meet itself hear only the ground.
  const int layer = LayerNameToLayer("Enemy");
  ASSERT_GE(layer, 0);
  engine().layers().SetMeet(layer, layer, false);
  // And small ones close to the surface, which their own cell settles.
  std::uniform_real_distribution<float> nearHeight(-1, 7), small(0.2f, 0.8f);
  std::vector<SphereCollider*> spheres;
  for (int i = 0; i < 600; ++i) {
    const bool isSmall = i >= 300;
    const Vector3 at{across(rng), isSmall ? nearHeight(rng) : height(rng), across(rng)};
    auto* s = AddSphere("S" + std::to_string(i), at, isSmall ? small(rng) : radius(rng), true, layer);
    Listen(*s, lines);
    spheres.push_back(s);
  }
  std::set<std::string> touching;
  auto check = [&](const char* when) {
    Step();
    for (const std::string& l : lines) {
      const auto space = l.find(' ');
      const std::string who = l.substr(0, space), what = l.substr(space + 1);
      if (what == "enter Ground") touching.insert(who);
      if (what == "exit Ground") touching.erase(who);
    }
    for (SphereCollider* s : spheres) {
      const bool bullet = Physics::CheckSphere(s->transform().position(), s->radius, LayerMask{1u});
      EXPECT_EQ(touching.count(s->gameObject().name()) > 0, bullet) << when << " " << s->gameObject().name();
    }
  };
  check("placed");
  EXPECT_GT(touching.size(), 60u);
  EXPECT_LT(touching.size(), 540u);
  for (SphereCollider* s : spheres) {
    const Vector3 p = s->transform().position();
    s->transform().SetPosition(p + Vector3{across(rng) * 0.05f, height(rng) * 0.2f, across(rng) * 0.05f});
  }
  check("moved");
  // Drifting a little each step, as creatures walk: what a touching sphere
  // learnt of the field at one step must not outlast its reach.
  std::uniform_real_distribution<float> drift(-0.15f, 0.15f);
  for (int step = 0; step < 30; ++step) {
    for (SphereCollider* s : spheres)
      s->transform().SetPosition(s->transform().position() + Vector3{drift(rng), drift(rng), drift(rng)});
    check(("drift " + std::to_string(step)).c_str());
  }
  // Radii that shrink, and then the field itself moving under resting spheres.
  for (SphereCollider* s : spheres) s->radius = s->radius * 0.7f;
  check("shrunk");
  field->transform().SetPosition({-16, 1.5f, -16});
  check("field raised");
  field->transform().SetPosition({-15, -2, -16});
  check("field lowered");
  // And the field moving at the same step as the spheres on it.
  for (SphereCollider* s : spheres)
    s->transform().SetPosition(s->transform().position() + Vector3{drift(rng), drift(rng), drift(rng)});
  field->transform().SetPosition({-16, -0.5f, -15});
  check("field moved with the spheres");
}

}  // namespace
}  // namespace prowl
