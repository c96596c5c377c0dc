/*
 * Provides the components, record and enum that the test content refers to, and the call that
 * makes them known to a Registry. Content files set registered members by their registered names,
 * event bindings call the registered operations, and the lifecycle overrides of TestProbe append
 * to the shared Journal, where tests read the order of calls. The quoted names also appear in the
 * JSON and in expected error messages, so a rename has to be made there too.
 */
#pragma once
// Small component types for content tests: one field of every written form,
// a few operations, and a journal of call moments. Registered per test on
// the fresh engine's registry.
#include <string>
#include <vector>

#include "platform/curve.h"
#include "platform/engine.h"
#include "platform/registry.h"
#include "platform/scenes.h"

namespace prowl::test {

// Call moments of every TestProbe, as "<object>.<moment>", cleared per test.
inline std::vector<std::string>& Journal() {
  // An inline function has one static for the whole program, so the test files that include this
  // share a single journal.
  static std::vector<std::string> journal;
  return journal;
}

enum class TestMood { Calm, Alert, Hunting };

struct TestWaypoint {
  std::string label;
  Vector3 at;
  Ref<GameObject> marker;
  int weight = 0;
};

struct TestBeacon : Component {
  int level = 0;
  Ref<GameObject> link;
  void Raise(int n) { level += n; }
  void Lower() { --level; }
};

struct TestProbe : Component {
  int count = 0;
  unsigned bits = 0;
  float speed = 0;
  std::string title;
  bool flag = false;
  Vector2 size;
  Vector3 offset;
  Quaternion turn;
  Color tint, glow;
  Gradient fade;
  AnimationCurve boost;
  LayerMask hits, rawMask;
  TestMood mood = TestMood::Calm;
  Ref<GameObject> target;
  Ref<TestBeacon> beacon;
  std::vector<TestWaypoint> route;
  std::vector<int> numbers;
  Prefab spawn, copy;
  Event onFire;
  // Not registered as a field, so content can change it only through the SetLabel operation.
  std::string label;
  int frames = 0;

  void SetLabel(const std::string& s) { label = s; }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    // Just the first Update is noted, which keeps the journal the same length however many frames
    // a test runs.
    if (frames == 0) Note("Update");
    ++frames;
  }
  void OnDestroy() override { Note("OnDestroy"); }
  // Counts frames until stopped.
  Sequence CountFrames(int* counter) {
    // The increment follows the await, so the counter goes up only when a later frame resumes the
    // loop. The caller must keep the counter alive as long as this runs.
    for (;;) {
      co_await NextFrame();
      ++*counter;
    }
  }

 private:
  void Note(const char* moment) { Journal().push_back(gameObject().name() + "." + moment); }
};

// Asks for another scene as soon as it wakes, as a boot scene does.
struct TestRelay : Component {
  std::string next;
  void Awake() override {
    // Noted before the request, so the entry is there whatever the request leads to.
    Journal().push_back(gameObject().name() + ".Awake");
    SceneManager::LoadScene(next);
  }
};

// Copies its template as it wakes, as a pool fills itself; stops at the
// first refusal.
struct TestSpawner : Component {
  Prefab spawn;
  int count = 0;
  // Not registered, so it is no part of the description a copy is made from, and a copy starts
  // with an empty list.
  std::vector<Ref<GameObject>> made;
  void Awake() override {
    for (int i = 0; i < count; ++i) {
      // Instantiate wakes the copy before it returns, so the copy's own Awake runs inside this
      // call, ahead of the push_back.
      GameObject* go = Instantiate(spawn);
      if (!go) break;
      made.push_back(go);
    }
  }
};

inline void RegisterContentTestTypes(Registry& r) {
  r.Component<TestRelay>("TestRelay").Field("next", &TestRelay::next);
  r.Component<TestSpawner>("TestSpawner").Field("spawn", &TestSpawner::spawn).Field("count", &TestSpawner::count);
  r.Enum<TestMood>("TestMood", {{"Calm", TestMood::Calm}, {"Alert", TestMood::Alert}, {"Hunting", TestMood::Hunting}});
  r.Record<TestWaypoint>("TestWaypoint")
      .Field("label", &TestWaypoint::label)
      .Field("at", &TestWaypoint::at)
      .Field("marker", &TestWaypoint::marker)
      .Field("weight", &TestWaypoint::weight);
  r.Component<TestBeacon>("TestBeacon")
      .Field("level", &TestBeacon::level)
      .Field("link", &TestBeacon::link)
      .Op("Raise", &TestBeacon::Raise)
      .Op("Lower", &TestBeacon::Lower);
  r.Component<TestProbe>("TestProbe")
      .Field("count", &TestProbe::count)
      .Field("bits", &TestProbe::bits)
      .Field("speed", &TestProbe::speed)
      .Field("title", &TestProbe::title)
      .Field("flag", &TestProbe::flag)
      .Field("size", &TestProbe::size)
      .Field("offset", &TestProbe::offset)
      .Field("turn", &TestProbe::turn)
      .Field("tint", &TestProbe::tint)
      .Field("glow", &TestProbe::glow)
      .Field("fade", &TestProbe::fade)
      .Field("boost", &TestProbe::boost)
      .Field("hits", &TestProbe::hits)
      .Field("rawMask", &TestProbe::rawMask)
      .Field("mood", &TestProbe::mood)
      .Field("target", &TestProbe::target)
      .Field("beacon", &TestProbe::beacon)
      .Field("route", &TestProbe::route)
      .Field("numbers", &TestProbe::numbers)
      .Field("spawn", &TestProbe::spawn)
      .Field("copy", &TestProbe::copy)
      .Field("onFire", &TestProbe::onFire)
      .Op("SetLabel", &TestProbe::SetLabel);
}

}  // namespace prowl::test
