/*
 * Loads broken content and checks that the load fails with the expected message while the scene
 * that was running stays as it was. Two tables of BadCase rows drive it: kBadCases reads fixture
 * files, and kDeepCases reads trees and prefab chains that DeepContent writes to a temporary
 * directory first. Both go through ExpectFailsAndKeepsThePreviousScene, which loads Home, then the
 * broken scene, and compares the engine before and after. A last test loads a tree of exactly the
 * permitted depth, so the limit is pinned from both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/content/ContentLoader.h"
#include "platform/scenes.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

struct BadCase {
  const char* scene;
  std::string message;
  bool prefixOnly = false;  // the tail is nlohmann's own wording
  // gtest finds this by argument-dependent lookup and prints the scene name for a parameter;
  // without it the struct would be dumped as raw bytes.
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.scene; }
};

const BadCase kBadCases[] = {
    {"UnknownType", "scenes/UnknownType.json: /objects/0/components/1/type: unknown component type \"Foo\""},
    {"UnknownField", "scenes/UnknownField.json: /objects/0/components/0/fields/cuont: unknown field \"cuont\" on TestProbe"},
    {"UnknownRecordField",
     "scenes/UnknownRecordField.json: /objects/0/components/0/fields/route/0/lable: unknown field \"lable\" on "
     "TestWaypoint"},
    {"UnknownObjectKey", "scenes/UnknownObjectKey.json: /objects/0/colour: unknown field \"colour\" on an object"},
    {"WrongType", "scenes/WrongType.json: /objects/0/components/0/fields/count: expected an integer, got a string"},
    {"FractionForInteger",
     "scenes/FractionForInteger.json: /objects/0/components/0/fields/count: expected an integer, got a number"},
    {"Unresolved",
     "scenes/Unresolved.json: /objects/0/components/0/fields/target: unresolved reference \"Canvas/Panl\": "
     "\"Canvas\" has no child \"Panl\""},
    {"MissingComponent",
     "scenes/MissingComponent.json: /objects/0/components/0/fields/beacon: expected an object with a TestBeacon "
     "component (\"Canvas\" has none)"},
    {"DuplicatePath",
     "scenes/DuplicatePath.json: /objects/1/children/1/name: duplicate object path \"Canvas/Panel\": two siblings "
     "are named \"Panel\""},
    {"UnknownPrefab", "scenes/UnknownPrefab.json: /objects/0/prefab: unknown prefab \"Nope\" (no file prefabs/Nope.json)"},
    {"UnknownEnum",
     "scenes/UnknownEnum.json: /objects/0/components/0/fields/mood: unknown value \"Sleepy\" for TestMood (one of: "
     "Calm, Alert, Hunting)"},
    {"UnknownOp",
     "scenes/UnknownOp.json: /objects/0/components/0/fields/onFire/0/op: unknown operation \"Explode\" on TestBeacon"},
    {"UnknownBareOp",
     "scenes/UnknownBareOp.json: /objects/0/components/0/fields/onFire/0/op: unknown operation \"Explode\": no "
     "component of \"T\" has it (it has: TestBeacon)"},
    {"WrongArgKind",
     "scenes/WrongArgKind.json: /objects/0/components/0/fields/onFire/0/arg: operation \"TestBeacon.Raise\" takes an "
     "integer argument, got a string"},
    {"Missing", "scenes/Missing.json: cannot read the file", true},
    {"Malformed", "scenes/Malformed.json: malformed JSON: parse error at line 3, column 14: syntax error", true},
    // Faults inside a prefab name the prefab's file.
    {"BrokenPrefab", "prefabs/Broken.json: /components/0/fields/level: expected an integer, got a boolean"},
    {"PrefabLoop", "prefabs/Loop.json: /children/0/prefab: prefab \"Loop\" contains an instance of itself"},
    // 1e999 is no parse error to nlohmann, but it is malformed all the same.
    {"OverflowPrefab", "prefabs/Overflow.json: malformed JSON: number overflow parsing '1e999'"},
    {"FloatOverflow",
     "scenes/FloatOverflow.json: /objects/0/components/0/fields/speed: expected a number that fits a float, got 1e+39"},
    {"CurveKeyOrder",
     "scenes/CurveKeyOrder.json: /objects/0/components/0/fields/boost/keys/2/0: curve key times must increase (0.5 "
     "after 1)"},
    {"CurveWrap",
     "scenes/CurveWrap.json: /objects/0/components/0/fields/boost/postWrap: unknown wrap mode \"Repeat\" (one of: "
     "Clamp, Loop, PingPong)"},
    {"CurveKeyShape",
     "scenes/CurveKeyShape.json: /objects/0/components/0/fields/boost/keys/0: expected a curve key [t, v] or [t, v, "
     "in, out], got a list"},
    {"EmptyStep",
     "scenes/EmptyStep.json: /objects/0/components/0/fields/target: unresolved reference \"Canvas/\": a step of the "
     "path is empty"},
};

class BadContent : public test::EngineTest, public ::testing::WithParamInterface<BadCase> {
 protected:
  std::filesystem::path ContentDir() const override { return PROWL_FIXTURES_DIR "/content/bad"; }
  void SetUp() override {
    EngineTest::SetUp();
    test::RegisterContentTestTypes(engine().registry());
  }
  void ExpectFailsAndKeepsThePreviousScene(const BadCase& c);
};

void BadContent::ExpectFailsAndKeepsThePreviousScene(const BadCase& c) {
  // Home gives the engine a scene to keep. The object count is taken after it, and its journal
  // entries and log lines are cleared, so whatever turns up later comes from the bad load.
  ASSERT_TRUE(ContentLoader::Current().LoadScene("Home").ok);
  const size_t objectsBefore = engine().objectCount();
  test::Journal().clear();
  ClearLog();

  LoadResult r = ContentLoader::Current().LoadScene(c.scene);

  EXPECT_FALSE(r.ok);
  if (c.prefixOnly)
    EXPECT_TRUE(r.error.starts_with(c.message)) << r.error;
  else
    EXPECT_EQ(r.error, c.message);
  // The failure is logged once, with the same text that the result carries; a second line about it
  // would fail here.
  EXPECT_EQ(LogTexts(), std::vector<std::string>{r.error});

  // Nothing of the bad scene is left, and none of it ever woke.
  EXPECT_EQ(SceneManager::activeSceneName(), "Home");
  ASSERT_NE(Find("HomeMarker"), nullptr);
  // Counted before the Tick, so the objects of the failed load must be gone when LoadScene
  // returns, not a frame later.
  EXPECT_EQ(engine().objectCount(), objectsBefore);
  // This has to stay ahead of the Tick: a TestProbe in Home, such as the one DeepContent writes,
  // notes its Start and first Update during that frame.
  EXPECT_TRUE(test::Journal().empty());
  engine().Tick(0.02f);
  EXPECT_EQ(AllGameObjects(), std::vector<GameObject*>{Find("HomeMarker")});
}

TEST_P(BadContent, FailsWithFilePathAndWhatAndKeepsThePreviousScene) {
  ExpectFailsAndKeepsThePreviousScene(GetParam());
}

// The scene name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, BadContent, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.scene); });

// Trees and prefab chains just past the limits, written at run time: a
// hundred levels make unreadable fixtures. Deeper ones used to overflow the
// stack.
std::string Tall(int levels, const std::string& name, const std::string& leaf) {
  // Builds from the leaf outwards, so the last wrapper, number 1, is the root. The leaf counts as
  // a level: Tall(3, "L", leaf) wraps it in L2, then in L1.
  std::string json = leaf;
  for (int i = levels - 1; i > 0; --i)
    json = R"({ "name": ")" + name + std::to_string(i) + R"(", "children": [)" + json + "] }";
  return json;
}
// Prefab i of a chain names prefab i + 1: by an instance, or by a field.
std::string Chain(const std::string& kind, int i) {
  // Chain("Nest", 3) gives a prefab Nest3 whose one child is an instance of Nest4; another kind
  // gives a TestProbe whose spawn field names the next prefab.
  const std::string name = kind + std::to_string(i), next = kind + std::to_string(i + 1);
  if (kind == "Nest") return R"({ "name": ")" + name + R"(", "children": [ { "prefab": ")" + next + R"(" } ] })";
  return R"({ "name": ")" + name + R"(", "components": [ { "type": "TestProbe", "fields": { "spawn": { "prefab": ")" +
         next + R"(" } } } ] })";
}

// The number in the middle counts the pointer steps left out. TooDeep fails at the children of its
// level 100 object: objects/0 is 2 steps, 99 times children/0 is 198 and the last children is 1,
// so 201, with 6 shown at each end and 189 dropped. In DeepReuse the instance has 49 levels above
// it, and 49 + 60 makes 109.
const BadCase kDeepCases[] = {
    // Pointers this long are shortened in the middle.
    {"TooDeep",
     "scenes/TooDeep.json: /objects/0/children/0/children/0/...(189 more)/0/children/0/children/0/children: expected "
     "at most 100 levels of objects"},
    // A 60-level prefab met first at level 50; or met at level 1, then again
    // at level 50.
    {"DeepInstance",
     "prefabs/Tall.json: /children/0/children/0/children/0/...(89 more)/0/children/0/children/0/children: expected "
     "at most 100 levels of objects"},
    {"DeepReuse",
     "scenes/DeepReuse.json: /objects/1/children/0/children/0/...(89 more)/0/children/0/children/0/prefab: expected at "
     "most 100 levels of objects, prefab \"Tall\" makes 109 here"},
    {"NestChain", "prefabs/Nest15.json: /children/0/prefab: expected prefabs inside prefabs at most 16 deep"},
    {"SpawnChain",
     "prefabs/Spawn15.json: /components/0/fields/spawn/prefab: expected prefabs inside prefabs at most 16 deep"},
};

// Runs the BadContent check on generated files. gtest treats the TEST_P cases and the TEST_F as
// separate suites, so the directory is made and removed once for each of them.
class DeepContent : public BadContent {
 protected:
  static void SetUpTestSuite() {
    dir_ = new std::filesystem::path(test::MakeTempDir("prowl-deep-content"));
    std::filesystem::create_directories(*dir_ / "scenes");
    std::filesystem::create_directories(*dir_ / "prefabs");
    auto write = [](const std::string& rel, const std::string& json) { std::ofstream(*dir_ / rel) << json; };
    auto scene = [&](const std::string& name, const std::string& objects) {
      write("scenes/" + name + ".json", R"({ "objects": [ )" + objects + " ] }");
    };
    scene("Home", R"({ "name": "HomeMarker", "components": [ { "type": "TestProbe" } ] })");
    scene("TooDeep", Tall(101, "L", R"({ "name": "Leaf" })"));
    write("prefabs/Tall.json", Tall(60, "T", R"({ "name": "Top" })"));
    // X is level 50 and the prefab's root takes its place, so the prefab's level 52 would be level
    // 101. The error lands on the children of its level 51, which is 50 times children/0 plus the
    // last children: 101 steps.
    scene("DeepInstance", Tall(50, "L", R"({ "name": "X", "prefab": "Tall" })"));
    // A uses Tall at level 1, where its 60 levels fit. The error for X then names the prefab key
    // in the scene, not a place inside Tall.json.
    scene("DeepReuse",
          R"({ "name": "A", "prefab": "Tall" }, )" + Tall(50, "L", R"({ "name": "X", "prefab": "Tall" })"));
    scene("Deepest", Tall(41, "L", R"({ "name": "X", "prefab": "Tall" })"));  // 100 levels in all
    scene("NestChain", R"({ "name": "A", "prefab": "Nest0" })");
    scene("SpawnChain", R"({ "name": "A", "components": [ { "type": "TestProbe", "fields": )"
                        R"({ "spawn": { "prefab": "Spawn0" } } } ] })");
    // Prefab 15 is the 16th in the chain and the one that names a 17th. Writing 20 files means the
    // 17th exists, so the load fails on the depth limit and not on an unknown prefab.
    for (int i = 0; i < 20; ++i) {
      write("prefabs/Nest" + std::to_string(i) + ".json", Chain("Nest", i));
      write("prefabs/Spawn" + std::to_string(i) + ".json", Chain("Spawn", i));
    }
  }
  static void TearDownTestSuite() {
    // The removal still needs the path object, so that is deleted second; the next SetUpTestSuite
    // points dir_ at a new one.
    std::filesystem::remove_all(*dir_);
    delete dir_;
  }
  std::filesystem::path ContentDir() const override { return *dir_; }
  static std::filesystem::path* dir_;
};
std::filesystem::path* DeepContent::dir_ = nullptr;

TEST_P(DeepContent, FailsWithFilePathAndWhatAndKeepsThePreviousScene) {
  ExpectFailsAndKeepsThePreviousScene(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Generated, DeepContent, ::testing::ValuesIn(kDeepCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.scene); });

TEST_F(DeepContent, TreesOfAHundredLevelsLoad) {
  LoadResult r = ContentLoader::Current().LoadScene("Deepest");
  ASSERT_TRUE(r.ok) << r.error;
  Transform* t = &Find("L1")->transform();
  int levels = 1;
  // 40 wrappers plus the 60 levels of Tall, whose root stands at X, make 100. Following the first
  // child is enough, since these trees do not branch.
  for (; t->childCount() > 0; t = t->GetChild(0)) ++levels;
  EXPECT_EQ(levels, 100);
  EXPECT_EQ(t->gameObject().name(), "Top");
}

}  // namespace
}  // namespace prowl
