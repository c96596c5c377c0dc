/*
 * Loads the Alpha and Breeders scenes through ContentLoader and checks what arrives in the engine:
 * field values, references, event bindings, prefab instances and copies of scene objects. The
 * fixture loads Alpha before each test and keeps its Manager and that object's TestProbe, whose
 * fields hold both the loaded values and the templates that tests pass to Instantiate. The journal
 * and the log are shared records, so tests clear them before the step they observe. Loading a
 * scene replaces Alpha, after which objects have to be looked up again.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "platform/app.h"
#include "platform/scenes.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

using test::Journal;
using test::TestBeacon;
using test::TestMood;
using test::TestProbe;
using test::TestSpawner;

class ContentLoad : public test::EngineTest {
 protected:
  std::filesystem::path ContentDir() const override { return PROWL_FIXTURES_DIR "/content/loader"; }
  void SetUp() override {
    EngineTest::SetUp();
    // The journal is static and outlives the engine, so entries from an earlier test have to go
    // before Alpha's probes write theirs.
    Journal().clear();
    test::RegisterContentTestTypes(engine().registry());
    LoadResult r = ContentLoader::Current().LoadScene("Alpha");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use manager and
    // probe without checking them.
    ASSERT_TRUE(r.ok) << r.error;
    manager = Find("Manager");
    ASSERT_NE(manager, nullptr);
    probe = manager->GetComponent<TestProbe>();
    ASSERT_NE(probe, nullptr);
  }
  GameObject* manager = nullptr;
  TestProbe* probe = nullptr;
};

// By path from the active scene's roots, inactive objects included (Find
// skips them).
GameObject* FindAny(const std::string& path) {
  // For "Canvas/Panel/Button" first is "Canvas" and the rest starts at index 7, past the slash.
  // Without a slash find gives npos, first is the whole path, the sizes match and the root itself
  // is the answer.
  std::string first = path.substr(0, path.find('/'));
  for (GameObject* root : Engine::Current().activeScene()->roots) {
    if (root->name() != first) continue;
    if (first.size() == path.size()) return root;
    Transform* t = root->transform().Find(path.substr(first.size() + 1));
    return t ? &t->gameObject() : nullptr;
  }
  return nullptr;
}

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(ContentLoad, ObjectKeysAndFieldsOfEveryForm) {
  EXPECT_EQ(manager->tag(), "GameController");
  EXPECT_EQ(manager->layer(), LayerNameToLayer("Player"));
  ExpectNear(manager->transform().localPosition(), {1, 2, 3});
  ExpectNear(manager->transform().localScale(), {2, 2, 2});
  ExpectNear(manager->transform().forward(), {1, 0, 0});  // yaw 90

  EXPECT_EQ(probe->count, -7);
  // More than 2147483647, the largest 32-bit int, so a value that was read through int would not
  // survive.
  EXPECT_EQ(probe->bits, 4000000000u);
  EXPECT_FLOAT_EQ(probe->speed, 2.0f);  // an integer is a fine float
  EXPECT_EQ(probe->title, "hunt");
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->size, (Vector2{4, 5}));
  EXPECT_EQ(probe->offset, (Vector3{1, 0, -1}));
  ExpectNear(probe->turn * Vector3::forward(), {1, 0, 0});
  EXPECT_FLOAT_EQ(probe->tint.r, 1.0f);
  EXPECT_FLOAT_EQ(probe->tint.g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(probe->tint.a, 128 / 255.0f);
  EXPECT_EQ(probe->glow, (Color{0.5f, 0.25f, 1, 1}));  // alpha optional
  ASSERT_EQ(probe->fade.keys.size(), 2u);              // keys sorted by time
  EXPECT_EQ(probe->fade.keys[0].color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(probe->fade.keys[1].time, 1.0f);
  ASSERT_EQ(probe->boost.keys.size(), 2u);  // [t, v] has flat tangents
  EXPECT_EQ(probe->boost.keys[0].outTangent, 0.0f);
  EXPECT_EQ(probe->boost.keys[1].inTangent, 4.0f);
  EXPECT_EQ(probe->boost.keys[1].outTangent, -1.0f);
  EXPECT_EQ(probe->boost.preWrapMode, WrapMode::Clamp);
  EXPECT_EQ(probe->boost.postWrapMode, WrapMode::PingPong);
  // PingPong runs the curve backwards past its last key: with keys spanning 0 to 1, time 1.5 reads
  // the curve at 2 - 1.5 = 0.5.
  EXPECT_FLOAT_EQ(probe->boost.Evaluate(1.5f), probe->boost.Evaluate(0.5f));
  EXPECT_TRUE(probe->hits.Contains(LayerNameToLayer("Player")));
  EXPECT_TRUE(probe->hits.Contains(LayerNameToLayer("Ground")));
  EXPECT_FALSE(probe->hits.Contains(0));
  EXPECT_EQ(probe->rawMask.value, 5u);
  EXPECT_EQ(probe->mood, TestMood::Hunting);
  EXPECT_EQ(probe->numbers, (std::vector<int>{3, 1, 4}));

  // References resolve forwards too: the fields are read once every object
  // exists. An inactive target still resolves.
  GameObject* button = FindAny("Canvas/Panel/Button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(probe->target.Get(), button);
  EXPECT_FALSE(button->activeSelf());
  // The file names an object; the type of the field, Ref<TestBeacon>, makes the reference lead to
  // that component on it.
  EXPECT_EQ(probe->beacon.Get(), Find("Tower")->GetComponent<TestBeacon>());
  ASSERT_EQ(probe->route.size(), 2u);
  EXPECT_EQ(probe->route[0].label, "a");
  EXPECT_EQ(probe->route[0].marker.Get(), Find("Tower"));
  EXPECT_EQ(probe->route[0].weight, 2);
  EXPECT_EQ(probe->route[1].marker.Get(), nullptr);
  EXPECT_EQ(probe->route[1].at, (Vector3{0, 0, 9}));

  // The second component was written disabled; it stays so once awake.
  auto* beacon = manager->GetComponent<TestBeacon>();
  ASSERT_NE(beacon, nullptr);
  EXPECT_FALSE(beacon->enabled());
  EXPECT_TRUE(manager->activeInHierarchy());
  EXPECT_EQ(SceneManager::activeSceneName(), "Alpha");
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
}

TEST_F(ContentLoad, EventBindingsCallOperationsAndDropGoneTargets) {
  auto* tower = Find("Tower")->GetComponent<TestBeacon>();
  // Looked up before the Invoke, because that switches the panel off and Find skips inactive
  // objects.
  GameObject* panel = Find("Canvas/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(probe->onFire.bindingCount(), 4u);

  probe->onFire.Invoke();
  EXPECT_EQ(tower->level, 2);  // +3, then -1
  EXPECT_EQ(probe->label, "fired");
  EXPECT_FALSE(panel->activeSelf());

  // This destroys the component and not the Tower object, and the Tick lets the removal finish.
  // With the label cleared, the second Invoke has to show that the binding to a living target
  // still works.
  Destroy(tower);
  engine().Tick(0.02f);
  probe->label.clear();
  ClearLog();
  probe->onFire.Invoke();  // the Tower bindings do nothing now, not even complain
  EXPECT_EQ(probe->label, "fired");
  EXPECT_TRUE(LogTexts().empty());
}

// The scene names this instance Coin1 while the prefab is Coin, so a path written in the prefab
// must start from the instance's root and not depend on its name. Both directions are checked:
// root to Shine, and Shine back to the root.
TEST_F(ContentLoad, PrefabInstanceResolvesItsOwnPathsWhateverItsName) {
  GameObject* coin = Find("Coin1");
  ASSERT_NE(coin, nullptr);
  ExpectNear(coin->transform().localPosition(), {5, 0, 0});
  auto* beacon = coin->GetComponent<TestBeacon>();
  ASSERT_NE(beacon, nullptr);
  EXPECT_EQ(beacon->level, 1);
  EXPECT_EQ(beacon->link.Get(), Find("Coin1/Shine"));
  EXPECT_EQ(Find("Coin1/Shine")->GetComponent<TestProbe>()->target.Get(), coin);
}

TEST_F(ContentLoad, InstantiatedPrefabsAreIndependentAndWakeAtOnce) {
  ASSERT_TRUE(probe->spawn.valid());
  // Alpha's own probes note their Start and first Update in this frame. A probe notes Update just
  // once, so after the clear the journal holds nothing but entries from the two copies made below.
  engine().Tick(0.02f);
  Journal().clear();

  GameObject* a = Instantiate(probe->spawn);
  GameObject* b = Instantiate(probe->spawn, Vector3{0, 0, 7}, Quaternion::identity());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->name(), "Coin");
  EXPECT_TRUE(a->activeInHierarchy());
  ExpectNear(b->transform().position(), {0, 0, 7});

  auto* beaconA = a->GetComponent<TestBeacon>();
  auto* beaconB = b->GetComponent<TestBeacon>();
  ASSERT_NE(beaconA->link.Get(), nullptr);
  EXPECT_EQ(&beaconA->link->transform(), a->transform().Find("Shine"));
  EXPECT_EQ(&beaconB->link->transform(), b->transform().Find("Shine"));
  EXPECT_EQ(beaconB->link->GetComponent<TestProbe>()->target.Get(), b);
  beaconA->level = 50;
  EXPECT_EQ(beaconB->level, 1);

  // Awake and OnEnable at once; Start before the first Update.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Shine.Awake", "Shine.OnEnable", "Shine.Awake", "Shine.OnEnable"}));
  engine().Tick(0.02f);
  // The journal was not cleared again, so the first four entries are those from above. Within the
  // frame both Start calls come before either Update.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Shine.Awake", "Shine.OnEnable", "Shine.Awake", "Shine.OnEnable",
                                                  "Shine.Start", "Shine.Start", "Shine.Update", "Shine.Update"}));
}

TEST_F(ContentLoad, SceneObjectTemplateCopiesItsDescription) {
  ASSERT_TRUE(probe->copy.valid());
  GameObject* originalFace = FindAny("Templates/Card/Face");
  ASSERT_NE(originalFace, nullptr);

  GameObject* copy = Instantiate(probe->copy);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Card");
  EXPECT_EQ(copy->transform().parent(), nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());  // the template's inactive parent is not copied
  auto* beacon = copy->GetComponent<TestBeacon>();
  ASSERT_NE(beacon, nullptr);
  EXPECT_EQ(beacon->level, 4);
  // Inside the copy, the copied paths lead to the copy's own objects.
  ASSERT_NE(copy->transform().Find("Face"), nullptr);
  EXPECT_EQ(beacon->link.Get(), &copy->transform().Find("Face")->gameObject());
  EXPECT_NE(beacon->link.Get(), originalFace);
  // Paths outside it lead where the original's do.
  EXPECT_EQ(copy->GetComponent<TestProbe>()->target.Get(), Find("Tower"));
}

TEST_F(ContentLoad, TemplateWhoseSceneIsGoneFailsWithoutLeavingObjects) {
  // Taken by value, since probe belongs to the scene about to be replaced. The reloaded Alpha has
  // a Tower of its own, yet the template must not bind to it: its path belongs to the earlier
  // load.
  Prefab card = probe->copy;
  ASSERT_TRUE(ContentLoader::Current().LoadScene("Alpha").ok);
  const size_t objects = engine().objectCount();
  ClearLog();

  EXPECT_EQ(Instantiate(card), nullptr);
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{
                            "Instantiate \"Card\": scenes/Alpha.json: /objects/4/children/0/components/1/fields/target: "
                            "unresolved reference \"Tower\": the scene it was written in is no longer loaded"}));
  // The count is compared after a frame, so the remains of the failed copy may be cleared as late
  // as this Tick.
  engine().Tick(0.02f);
  EXPECT_EQ(engine().objectCount(), objects);
}

TEST_F(ContentLoad, CopiesOfCopiesStillResolveWhatIsOutsideThem) {
  ASSERT_TRUE(ContentLoader::Current().LoadScene("Breeders").ok);
  GameObject* tower = Find("Tower");
  // Each generation is copied from the one before. Their scopes used to
  // stack, one per generation, until resolving "Tower" overflowed the stack.
  Prefab next = Find("Seed")->GetComponent<TestProbe>()->copy;
  for (int generation = 1; generation <= 100000; ++generation) {
    GameObject* copy = Instantiate(next);
    ASSERT_NE(copy, nullptr) << generation;
    auto* probe = copy->GetComponent<TestProbe>();
    ASSERT_EQ(probe->target.Get(), tower) << generation;
    // The next template comes out of the copy itself, so it has to be taken before the copy is
    // destroyed.
    next = probe->copy;
    Destroy(copy);
    // Destroyed copies are cleared in batches of 1000, which bounds how many wait without running
    // 100000 frames.
    if (generation % 1000 == 0) engine().Tick(0.02f);
  }
}

TEST_F(ContentLoad, CopyThatCopiesItsTemplateAsItWakesIsRefused) {
  // Cleared before the load, because Nest wakes during LoadScene and the refusals are logged then.
  ClearLog();
  ASSERT_TRUE(ContentLoader::Current().LoadScene("Breeders").ok);
  // The scene's Nest makes its three; each of them, made from the same
  // description, would make three more for ever.
  auto* nest = Find("Nest")->GetComponent<TestSpawner>();
  ASSERT_EQ(nest->made.size(), 3u);
  for (const Ref<GameObject>& copy : nest->made) {
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->GetComponent<TestSpawner>()->made.empty());
  }
  // Nest is a scene object and not a copy, so its three requests are granted. Each copy asks in
  // its own Awake, is refused, and its TestSpawner stops at that first refusal, which makes one
  // log line per copy: 3 in all.
  const std::string refused = "Instantiate \"Nest\": a copy of this template is waking and asks for another";
  EXPECT_EQ(LogTexts(), std::vector<std::string>(3, refused));
}

TEST_F(ContentLoad, PrefabIsParsedOncePerEngine) {
  // Holds on to the prefab past the scene it came from; equal data() pointers afterwards show that
  // the second load reused the same parsed data.
  Prefab first = probe->spawn;
  ASSERT_TRUE(ContentLoader::Current().LoadScene("Alpha").ok);
  auto* again = Find("Manager")->GetComponent<TestProbe>();
  ASSERT_NE(again, probe);
  EXPECT_EQ(again->spawn.data(), first.data());
}

TEST_F(ContentLoad, InstantiateOfAnEmptyTemplateLogsAndReturnsNull) {
  ClearLog();
  EXPECT_EQ(Instantiate(Prefab()), nullptr);
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Instantiate: the template is empty"}));
}

}  // namespace
}  // namespace prowl
