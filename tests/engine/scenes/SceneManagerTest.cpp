/*
 * Checks how scenes replace one another: by name or build position, at once or at the end of a
 * frame, and asynchronously over several frames. The tests watch three things: the active scene's
 * name, the Journal of Awake and OnDestroy entries that gives the order of events, and Ref handles
 * that turn false once their object is destroyed. Small fixture scenes cover the rules for
 * requests, failures and kept objects. A generated scene of 600 probes covers loading in chunks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "platform/scenes.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

using test::Journal;
using test::TestProbe;

// Runs test code inside the frame.
struct FrameHook : Component {
  std::function<void()> onUpdate, onLateUpdate;
  // An unset callback is skipped, since calling an empty std::function would throw.
  void Update() override {
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (onLateUpdate) onLateUpdate();
  }
};

class Scenes : public test::EngineTest {
 protected:
  std::filesystem::path ContentDir() const override { return PROWL_FIXTURES_DIR "/content/scenes"; }
  void SetUp() override {
    EngineTest::SetUp();
    // Types go in before the first load, because a component type the registry does not know fails
    // the load. The journal and log are cleared afterwards, so a test sees only what it caused
    // itself.
    test::RegisterContentTestTypes(engine().registry());
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    Journal().clear();
    ClearLog();
  }
  // Returns v.size() when s is missing, so an index below the size proves presence and one equal
  // to it proves absence. In an order check a missing first entry fails, but a missing second one
  // would pass, so the second needs its own presence check.
  static size_t IndexIn(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<size_t>(std::find(v.begin(), v.end(), s) - v.begin());
  }
};

TEST_F(Scenes, LoadByNameOrBuildPosition) {
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 5);
  EXPECT_EQ(SceneManager::activeSceneName(), "First");
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);

  EXPECT_TRUE(SceneManager::LoadScene(1));  // outside a frame: at once
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
  EXPECT_NE(Find("Arrival"), nullptr);
  EXPECT_EQ(Find("Walker"), nullptr);

  EXPECT_TRUE(SceneManager::LoadScene("First"));
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
  EXPECT_NE(Find("Walker"), nullptr);
}

TEST_F(Scenes, NotInTheBuildOrderLogsAndChangesNothing) {
  struct Case {
    std::function<bool()> load;
    std::function<AsyncOperation()> loadAsync;
    std::string message;
  };
  // With five scenes the valid positions are 0 to 4, so -1 and 5 sit just outside either end.
  const Case cases[] = {
      {[] { return SceneManager::LoadScene("Nope"); }, [] { return SceneManager::LoadSceneAsync("Nope"); },
       "no scene \"Nope\" in the build order (build.json lists: First, Second, Broken, Relay, Loop)"},
      {[] { return SceneManager::LoadScene(-1); }, [] { return SceneManager::LoadSceneAsync(-1); },
       "build position -1 is out of range (the build order has 5 scenes)"},
      {[] { return SceneManager::LoadScene(5); }, [] { return SceneManager::LoadSceneAsync(5); },
       "build position 5 is out of range (the build order has 5 scenes)"},
  };
  // The Ref follows this very object, so it would also expose a reload of First that the scene
  // name alone would hide.
  Ref<GameObject> walker = Find("Walker");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ClearLog();
    EXPECT_FALSE(c.load());
    // The operation comes back already done and failed, with no tick needed. The later tick shows
    // that no load was left queued.
    AsyncOperation op = c.loadAsync();
    EXPECT_TRUE(op.failed());
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"LoadScene: " + c.message, "LoadSceneAsync: " + c.message}));
    engine().Tick(0.02f);
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    EXPECT_TRUE(walker);
  }
}

TEST_F(Scenes, LoadAskedDuringAFrameHappensAtItsEnd) {
  Ref<GameObject> walker = Find("Walker");
  auto* hook = CreateGameObject("Hook")->AddComponent<FrameHook>();
  std::vector<std::string> seen;
  bool asked = false, accepted = false;
  hook->onUpdate = [&] {
    if (asked) return;
    asked = true;
    // True here means the request was accepted, not that the scene has changed: the active name is
    // still First now and in LateUpdate.
    accepted = SceneManager::LoadScene("Second");
    seen.push_back(SceneManager::activeSceneName());
  };
  hook->onLateUpdate = [&] { seen.push_back(SceneManager::activeSceneName()); };

  engine().Tick(0.02f);

  EXPECT_TRUE(accepted);
  EXPECT_EQ(seen, (std::vector<std::string>{"First", "First"}));
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");
  EXPECT_FALSE(walker);
  // The old scene goes before the new one wakes.
  const auto& j = Journal();
  ASSERT_LT(IndexIn(j, "Arrival.Awake"), j.size());
  EXPECT_LT(IndexIn(j, "Walker.OnDestroy"), IndexIn(j, "Arrival.Awake"));
}

TEST_F(Scenes, SceneThatLoadsAnotherAsItWakesHandsOverAfterItsOwnLoad) {
  // Boot asks for Second while Relay is still waking. That request waits until Relay has finished
  // loading, then runs inside this same call, so the caller finds Second active.
  EXPECT_TRUE(SceneManager::LoadScene("Relay"));  // outside a frame
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");
  EXPECT_EQ(Find("Boot"), nullptr);
  const auto& j = Journal();
  EXPECT_LT(IndexIn(j, "Boot.Awake"), IndexIn(j, "Arrival.Awake"));
  EXPECT_LT(IndexIn(j, "Arrival.Awake"), j.size());
  engine().Tick(0.02f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");
}

TEST_F(Scenes, SceneThatAsksForItselfAsItWakesReloadsOncePerFrame) {
  // Two relays ask for Loop as it wakes. Started outside a frame (it used to
  // recurse until the stack ran out) or by an asynchronous load (it used to
  // reload forever inside one frame).
  const std::function<void()> starts[] = {
      [] { EXPECT_TRUE(SceneManager::LoadScene("Loop")); },
      [this] {
        AsyncOperation op = SceneManager::LoadSceneAsync("Loop");
        // The limit of 10 frames turns a load that never finishes into a failed check instead of a
        // hang.
        for (int i = 0; i < 10 && !op.isDone(); ++i) engine().Tick(0.02f);
        EXPECT_TRUE(op.isDone());
      },
  };
  for (const auto& start : starts) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    start();
    // Loop is active, but the request its relays made while waking is still waiting for the next
    // frame.
    EXPECT_EQ(SceneManager::activeSceneName(), "Loop");
    Journal().clear();
    engine().Run(3, 0.02f);
    // Two relays wake per load, so three frames with one load each give 3 * 2 = 6 entries.
    EXPECT_EQ(Journal(), std::vector<std::string>(6, "Boot.Awake"));  // one load a frame

    // A load asked for from outside replaces the one still waiting.
    EXPECT_TRUE(SceneManager::LoadScene("Second"));
    engine().Run(2, 0.02f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
  }
  EXPECT_TRUE(LogTexts().empty());
}

TEST_F(Scenes, KeptObjectsSurviveAndTheOldScenesSequencesEnd) {
  GameObject* keeper = Find("Keeper");
  Ref<GameObject> walker = Find("Walker");
  DontDestroyOnLoad(keeper);
  int keeperFrames = 0, walkerFrames = 0;
  auto* keeperProbe = keeper->GetComponent<TestProbe>();
  // The two sequences count frames side by side. Three frames before the load and three after give
  // the keeper 6, while the walker stays at 3 because its sequence ends with its scene.
  keeperProbe->StartSequence(keeperProbe->CountFrames(&keeperFrames));
  auto* walkerProbe = walker->GetComponent<TestProbe>();
  walkerProbe->StartSequence(walkerProbe->CountFrames(&walkerFrames));
  engine().Run(3, 0.02f);
  ASSERT_EQ(keeperFrames, 3);
  ASSERT_EQ(walkerFrames, 3);

  ASSERT_TRUE(SceneManager::LoadScene("Second"));
  engine().Run(3, 0.02f);

  EXPECT_EQ(keeperFrames, 6);
  EXPECT_EQ(walkerFrames, 3);
  EXPECT_FALSE(walker);
  EXPECT_EQ(Find("Keeper"), keeper);
  // Kept objects report this name instead of the scene they came from.
  EXPECT_EQ(keeper->sceneName(), "DontDestroyOnLoad");
  EXPECT_NE(Find("Arrival"), nullptr);
  // An index equal to the journal's size means the entry is absent: the keeper was never
  // destroyed.
  EXPECT_EQ(IndexIn(Journal(), "Keeper.OnDestroy"), Journal().size());
}

TEST_F(Scenes, AsyncLoadReportsProgressOverFramesThenActivates) {
  AsyncOperation op = SceneManager::LoadSceneAsync("Second");
  ASSERT_TRUE(op.valid());
  EXPECT_FLOAT_EQ(op.progress(), 0.0f);
  EXPECT_FALSE(op.isDone());

  std::vector<float> progress;
  int frames = 0;
  while (!op.isDone() && frames < 20) {
    engine().Tick(0.02f);
    ++frames;
    // Leaves before recording, so the final 1.0 stays out of progress and the 0.9 ceiling below
    // applies to the loading phase alone.
    if (op.isDone()) break;
    progress.push_back(op.progress());
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    EXPECT_EQ(Find("Arrival"), nullptr);  // staged objects are nobody's yet
  }

  ASSERT_TRUE(op.isDone());
  EXPECT_FALSE(op.failed());
  EXPECT_FLOAT_EQ(op.progress(), 1.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");
  ASSERT_NE(Find("Arrival"), nullptr);
  // The reference was made while the objects were staged, and it must lead to the live Gate after
  // activation.
  EXPECT_EQ(Find("Arrival")->GetComponent<TestProbe>()->target.Get(), Find("Arrival/Gate"));
  ASSERT_GE(progress.size(), 2u);  // spread over frames
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GT(progress.front(), 0.0f);
  EXPECT_LE(progress.back(), 0.9f);
}

TEST_F(Scenes, AsyncActivationWaitsAtNinetyPercentWhileHeldBack) {
  Ref<GameObject> walker = Find("Walker");
  AsyncOperation op = SceneManager::LoadSceneAsync(1);
  op.SetAllowSceneActivation(false);
  // Ten frames are enough to finish loading, so what holds progress at 0.9 is the withheld
  // permission. Once it is given, a single tick activates the scene.
  engine().Run(10, 0.02f);

  EXPECT_FLOAT_EQ(op.progress(), 0.9f);
  EXPECT_FALSE(op.isDone());
  EXPECT_EQ(SceneManager::activeSceneName(), "First");
  EXPECT_TRUE(walker);

  op.SetAllowSceneActivation(true);
  engine().Tick(0.02f);
  EXPECT_TRUE(op.isDone());
  EXPECT_FLOAT_EQ(op.progress(), 1.0f);
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
  EXPECT_FALSE(walker);
}

TEST_F(Scenes, BadContentFailsTheLoadAndKeepsTheScene) {
  Ref<GameObject> walker = Find("Walker");
  const std::string message = "scenes/Broken.json: /objects/0/components/0/type: unknown component type \"NoSuchType\"";

  EXPECT_FALSE(SceneManager::LoadScene("Broken"));
  AsyncOperation op = SceneManager::LoadSceneAsync("Broken");
  // The synchronous call fails at once, while the asynchronous one gets frames to run into the
  // same error. Each logs the message once, hence two copies.
  engine().Run(5, 0.02f);

  EXPECT_TRUE(op.isDone());
  EXPECT_TRUE(op.failed());
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{message, message}));
  EXPECT_EQ(SceneManager::activeSceneName(), "First");
  EXPECT_TRUE(walker);
}

// A scene big enough that an asynchronous load builds it in several chunks,
// with references that cross chunks.
class LargeScene : public test::EngineTest {
 protected:
  static constexpr int kHerd = 20, kParts = 30;
  // Writes the content once for the suite, before a fixture exists, because ContentDir reads dir_
  // through the pointer. TearDownTestSuite removes the folder and frees the path.
  static void SetUpTestSuite() {
    dir_ = new std::filesystem::path(test::MakeTempDir("prowl-large-scene"));
    std::filesystem::create_directories(*dir_ / "scenes");
    std::ofstream(*dir_ / "build.json") << R"({ "scenes": ["Herd"] })";
    std::ofstream scene(*dir_ / "scenes" / "Herd.json");
    scene << R"({ "objects": [ { "name": "Herd", "children": [)";
    for (int i = 0; i < kHerd; ++i) {
      // The comma goes before each entry but the first, which keeps the JSON valid.
      scene << (i ? "," : "") << R"({ "name": "Deer)" << i << R"(", "children": [)";
      // A part's count is its position in the whole herd, and its target is the same part of the
      // next deer, with the last deer wrapping to the first. Deer19/Part4 gets 19 * 30 + 4 = 574
      // and points to Herd/Deer0/Part4. References therefore run both forward to objects not yet
      // built and back to early ones.
      for (int j = 0; j < kParts; ++j)
        scene << (j ? "," : "") << R"({ "name": "Part)" << j << R"(", "components": [ { "type": "TestProbe", "fields": )"
              << R"({ "count": )" << i * kParts + j << R"(, "target": { "ref": "Herd/Deer)" << (i + 1) % kHerd
              << "/Part" << j << R"(" } } } ] })";
      scene << "] }";
    }
    scene << "] } ] }";
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*dir_);
    delete dir_;
  }
  std::filesystem::path ContentDir() const override { return *dir_; }
  void SetUp() override {
    EngineTest::SetUp();
    test::RegisterContentTestTypes(engine().registry());
  }
  static std::filesystem::path* dir_;
};
std::filesystem::path* LargeScene::dir_ = nullptr;

TEST_F(LargeScene, AsyncLoadBuildsInChunksAndKeepsOrderAndReferences) {
  AsyncOperation op = SceneManager::LoadSceneAsync("Herd");
  int frames = 0;
  while (!op.isDone() && frames < 100) {
    engine().Tick(0.02f);
    ++frames;
  }
  ASSERT_TRUE(op.isDone());
  ASSERT_FALSE(op.failed()) << (LogTexts().empty() ? "" : LogTexts().back());
  // Shows the work was really spread out: a load done in one go would finish in fewer frames.
  EXPECT_GT(frames, 4);

  Transform& herd = Find("Herd")->transform();
  // Child counts are asserted before GetChild, so a short list stops the test instead of being
  // indexed past its end.
  ASSERT_EQ(herd.childCount(), kHerd);
  for (int i = 0; i < kHerd; ++i) {
    Transform* deer = herd.GetChild(i);
    ASSERT_EQ(deer->gameObject().name(), "Deer" + std::to_string(i));
    ASSERT_EQ(deer->childCount(), kParts);
    for (int j = 0; j < kParts; ++j) {
      Transform* part = deer->GetChild(j);
      ASSERT_EQ(part->gameObject().name(), "Part" + std::to_string(j));
      auto* probe = part->gameObject().GetComponent<TestProbe>();
      ASSERT_EQ(probe->count, i * kParts + j);
      // Compares addresses, because part names repeat in every deer and a name check could not
      // tell a wrong deer's part from the right one.
      ASSERT_EQ(&probe->target->transform(), herd.GetChild((i + 1) % kHerd)->GetChild(j));
    }
  }
}

}  // namespace
}  // namespace prowl
