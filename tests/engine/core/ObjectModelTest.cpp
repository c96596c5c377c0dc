// Call moments, activation cascades, destruction and weak handles.
#include "tests/engine/core/CoreTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

using test::Journal;
using test::MakeRecorder;
using test::Recorder;
using Strings = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so the journal starts empty every time and can be
// compared as a whole.
class ObjectModel : public test::EngineTest {
 protected:
  Journal j;
};

// MakeRecorder switches its object on as its last step, so Awake and OnEnable are already in the
// journal before the first Tick. Start waits for that Tick and then comes ahead of the fixed step.
TEST_F(ObjectModel, FirstFramesRunMomentsInFrameOrder) {
  MakeRecorder(j, "a");
  EXPECT_EQ(j.lines, (Strings{"a:Awake", "a:OnEnable"}));
  j.lines.clear();
  engine().Tick(0.02f);  // exactly one fixed step
  EXPECT_EQ(j.lines, (Strings{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  j.lines.clear();
  engine().Tick(0.01f);  // no fixed step due yet
  EXPECT_EQ(j.lines, (Strings{"a:Update", "a:LateUpdate"}));
  j.lines.clear();
  engine().Tick(0.05f);  // 0.06 accumulated: three steps
  // 0.05 alone holds only two steps of 0.02. The third shows that the 0.01 left over by the Tick
  // before is carried along.
  EXPECT_EQ(j.With("a:Fixed").size(), 3u);
}

TEST_F(ObjectModel, ObjectActivatedMidFrameStartsNextFrame) {
  Recorder* late = MakeRecorder(j, "late", /*active=*/false);
  Recorder* trigger = MakeRecorder(j, "trigger");
  trigger->onUpdate = [&] {
    // The check makes the switch happen once. The second Tick runs this lambda again and finds the
    // object already on.
    if (!late->gameObject().activeSelf()) late->gameObject().SetActive(true);
  };
  engine().Tick(0.01f);
  engine().Tick(0.01f);
  // Awake and OnEnable at once inside trigger's Update; no Update or
  // LateUpdate for it that frame; Start before its first Update next frame.
  Strings lateLines = j.With("late:");
  // The two Ticks of 0.01 add up to one fixed step of 0.02, due in the second frame. That is the
  // single FixedUpdate here, and it follows Start.
  EXPECT_EQ(lateLines, (Strings{"late:Awake", "late:OnEnable", "late:Start", "late:FixedUpdate", "late:Update",
                                "late:LateUpdate"}));
  // Gives the index of the first match, so both trigger lines are the ones from the first frame. A
  // missing line would give the journal's size, but the full comparison above has already ruled
  // that out for the late lines.
  auto pos = [&](const std::string& l) { return std::find(j.lines.begin(), j.lines.end(), l) - j.lines.begin(); };
  EXPECT_LT(pos("trigger:Update"), pos("late:Awake"));
  EXPECT_LT(pos("late:OnEnable"), pos("trigger:LateUpdate"));
}

TEST_F(ObjectModel, AwakeOnceStartOnceEnableOnEveryChange) {
  Recorder* r = MakeRecorder(j, "a");
  engine().Tick(0.01f);
  r->gameObject().SetActive(false);
  r->gameObject().SetActive(true);
  r->SetEnabled(false);
  r->SetEnabled(true);
  engine().Tick(0.01f);
  EXPECT_EQ(j.With("a:Awake").size(), 1u);
  EXPECT_EQ(j.With("a:Start").size(), 1u);
  // One OnEnable from creation, one from SetActive(true) and one from SetEnabled(true). The two
  // switches off give the two OnDisable calls.
  EXPECT_EQ(j.With("a:OnEnable").size(), 3u);
  EXPECT_EQ(j.With("a:OnDisable").size(), 2u);
}

// Awake depends on the object being active, OnEnable and Start on the component being enabled as
// well. The object is put together by hand because the component has to be disabled before the
// object first goes active.
TEST_F(ObjectModel, DisabledComponentAwakesButWaitsForEnable) {
  GameObject* go = CreateGameObject("a");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->journal = &j;
  r->label = "a";
  r->SetEnabled(false);
  go->SetActive(true);
  // Two Ticks of 0.005 stay below the 0.02 fixed step, which keeps FixedUpdate out of the lists
  // compared here.
  engine().Tick(0.005f);
  EXPECT_EQ(j.lines, (Strings{"a:Awake"}));
  r->SetEnabled(true);
  engine().Tick(0.005f);
  EXPECT_EQ(j.lines, (Strings{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(ObjectModel, DeactivatedParentSilencesSubtree) {
  Recorder* parent = MakeRecorder(j, "p");
  Recorder* child = MakeRecorder(j, "c", true, &parent->transform());
  Recorder* grandchild = MakeRecorder(j, "g", true, &child->transform());
  engine().Tick(0.01f);
  j.lines.clear();

  parent->gameObject().SetActive(false);
  // The calls arrive inside SetActive, with no Tick needed, and go from the parent downwards.
  EXPECT_EQ(j.lines, (Strings{"p:OnDisable", "c:OnDisable", "g:OnDisable"}));
  // Switching the parent leaves the child's own flag alone. Only the state combined over its
  // ancestors changes, and that is what lets the child come back with the parent.
  EXPECT_TRUE(child->gameObject().activeSelf());
  EXPECT_FALSE(child->gameObject().activeInHierarchy());
  engine().Tick(0.01f);
  EXPECT_TRUE(j.With("g:Update").empty());

  // A child switched off on its own stays off when the parent returns.
  child->gameObject().SetActive(false);
  j.lines.clear();
  parent->gameObject().SetActive(true);
  EXPECT_EQ(j.lines, (Strings{"p:OnEnable"}));
  // The grandchild's own flag is still on, but one inactive ancestor, here the child, is enough to
  // keep it asleep.
  EXPECT_FALSE(grandchild->gameObject().activeInHierarchy());
}

// Within one update pass: what an earlier Update switches off is passed by
// at once, what it switches back on (after its OnEnable) runs in the same pass.
TEST_F(ObjectModel, UpdatePassFollowsSwitchesMadeDuringIt) {
  // Creation order matters: first has to be updated before the other three for its switches to
  // reach them in the same pass.
  Recorder* first = MakeRecorder(j, "first");
  Recorder* off = MakeRecorder(j, "off");
  Recorder* disabled = MakeRecorder(j, "disabled");
  Recorder* flipped = MakeRecorder(j, "flipped");
  // This frame gets every Start out of the way. An object that has not started yet would wait for
  // the next frame, as in ObjectActivatedMidFrameStartsNextFrame.
  engine().Tick(0.01f);
  first->onUpdate = [&] {
    off->gameObject().SetActive(false);
    disabled->SetEnabled(false);
    flipped->gameObject().SetActive(false);
    flipped->gameObject().SetActive(true);
  };
  j.lines.clear();
  engine().Tick(0.01f);
  EXPECT_TRUE(j.With("off:Update").empty());
  EXPECT_TRUE(j.With("disabled:Update").empty());
  EXPECT_EQ(j.With("flipped:Update").size(), 1u);
  first->onUpdate = [&] {
    // Both were off when this frame began and still get their Update in it, because they come
    // after first in the pass.
    off->gameObject().SetActive(true);
    disabled->SetEnabled(true);
  };
  j.lines.clear();
  engine().Tick(0.01f);
  EXPECT_EQ(j.With("off:Update").size(), 1u);
  EXPECT_EQ(j.With("disabled:Update").size(), 1u);
}

TEST_F(ObjectModel, ReparentingUnderInactiveParentDeactivates) {
  Recorder* off = MakeRecorder(j, "off", false);
  Recorder* r = MakeRecorder(j, "r");
  j.lines.clear();
  r->transform().SetParent(&off->transform());
  // A change of parent counts as a change of activation: OnDisable runs inside SetParent, not at
  // the next Tick.
  EXPECT_EQ(j.lines, (Strings{"r:OnDisable"}));
  EXPECT_FALSE(r->gameObject().activeInHierarchy());
  // The object's own flag stayed on all along, so leaving the inactive parent is enough to wake
  // it.
  r->transform().SetParent(nullptr);
  EXPECT_TRUE(r->gameObject().activeInHierarchy());
}

TEST_F(ObjectModel, OnEnableThatDeactivatesItselfLeavesChildrenAsleep) {
  GameObject* root = CreateGameObject("root");
  root->SetActive(false);
  auto* r = root->AddComponent<Recorder>();
  r->journal = &j;
  r->label = "root";
  // Created active under an inactive root, the child has its own flag on but has not woken yet.
  Recorder* child = MakeRecorder(j, "child", true, &root->transform());
  // This runs in the middle of the root's activation, before the child is reached. The cascade has
  // to notice that the root is off again and stop, or the child would get Awake under an inactive
  // parent.
  r->onEnable = [&] { root->SetActive(false); };
  root->SetActive(true);
  EXPECT_FALSE(root->activeInHierarchy());
  EXPECT_FALSE(child->gameObject().activeInHierarchy());
  EXPECT_TRUE(j.With("child:").empty());
}

TEST_F(ObjectModel, DestroyIsDeferredAndHandlesEmpty) {
  Recorder* parent = MakeRecorder(j, "p");
  Recorder* child = MakeRecorder(j, "c", true, &parent->transform());
  Ref<Recorder> childRef = child;
  Ref<GameObject> parentRef = &parent->gameObject();
  // The three Ticks of 0.005 make 0.015 in all, less than a fixed step, so no FixedUpdate gets
  // into the list below.
  engine().Tick(0.005f);
  j.lines.clear();

  // The running function is a member of the very component being destroyed, so it relies on the
  // removal waiting until the frame's updates are over.
  parent->onUpdate = [&] { Destroy(&parent->gameObject()); };
  engine().Tick(0.005f);
  // Still updated in the frame of the call; gone after it.
  EXPECT_EQ(j.lines, (Strings{"p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate", "p:OnDisable", "c:OnDisable",
                              "p:OnDestroy", "c:OnDestroy"}));
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(parentRef);
  EXPECT_EQ(childRef.Get(), nullptr);
  engine().Tick(0.005f);
  // Still the eight lines from above: a destroyed object gets no further calls.
  EXPECT_EQ(j.lines.size(), 8u);
}

TEST_F(ObjectModel, DestroyComponentKeepsObject) {
  Recorder* r = MakeRecorder(j, "a");
  // Taken before Destroy, because r must not be used once the Tick has removed the component.
  GameObject& go = r->gameObject();
  Destroy(r);
  engine().Tick(0.01f);
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(go.activeInHierarchy());
  EXPECT_EQ(j.With("a:OnDestroy").size(), 1u);
}

TEST_F(ObjectModel, FindByTagPathAndChildren) {
  GameObject* a = CreateGameObject("Canvas");
  GameObject* b = CreateGameObject("Panel", &a->transform());
  GameObject* c = CreateGameObject("Button", &b->transform());
  c->SetTag("Player");
  EXPECT_EQ(FindWithTag("Player"), c);
  EXPECT_EQ(Find("Canvas/Panel/Button"), c);
  EXPECT_EQ(a->transform().GetChild(0), &b->transform());
  // An index past the last child gives null.
  EXPECT_EQ(a->transform().GetChild(1), nullptr);
  // The button's own flag stays on. It drops out of the tag search because its parent is off.
  b->SetActive(false);
  EXPECT_EQ(FindWithTag("Player"), nullptr);  // only active objects
  EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
}

TEST_F(ObjectModel, WorldTransformFollowsParent) {
  GameObject* p = CreateGameObject("p");
  GameObject* c = CreateGameObject("c", &p->transform());
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  c->transform().SetLocalPosition({0, 0, 1});
  // A turn of 90 degrees about Y takes the local offset (0, 0, 1) to (1, 0, 0). Added to the
  // parent's (10, 0, 0), that gives (11, 0, 0).
  Vector3 w = c->transform().position();
  EXPECT_NEAR(w.x, 11, 1e-5);
  EXPECT_NEAR(w.z, 0, 1e-5);
  // Re-parenting keeps the world pose.
  c->transform().SetParent(nullptr);
  EXPECT_NEAR(c->transform().position().x, 11, 1e-5);
}

TEST_F(ObjectModel, DeltaTimeIsCappedAndScaled) {
  engine().Tick(1.0f);
  // The cap applies to the scaled delta only; the unscaled one still reports the full second. In
  // the next frame 0.1 is under the cap and is just halved to 0.05.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.333f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
  Time::SetTimeScale(0.5f);
  engine().Tick(0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  Time::SetTimeScale(0);
  // Made only after time is frozen, so its journal holds nothing from the earlier frames.
  Recorder* r = MakeRecorder(j, "a");
  engine().Tick(0.1f);
  EXPECT_TRUE(j.With("a:FixedUpdate").empty());  // frozen time runs no fixed steps
  EXPECT_EQ(j.With("a:Update").size(), 1u);
  (void)r;
}

}  // namespace
}  // namespace prowl
