#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/ContentLoader.h"
#include "platform/scenes.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

struct BadCase {
  const char* scene;
  const char* message;
  bool prefixOnly = false;  // the tail is nlohmann's own wording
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
    {"Ghost", "build.json: /scenes/1: scene \"Ghost\" is listed but there is no file scenes/Ghost.json"},
    {"Missing", "scenes/Missing.json: cannot read the file", true},
    {"Malformed", "scenes/Malformed.json: malformed JSON: parse error at line 3, column 14: syntax error", true},
    // Faults inside a prefab name the prefab's file.
    {"BrokenPrefab", "prefabs/Broken.json: /components/0/fields/level: expected an integer, got a boolean"},
    {"PrefabLoop", "prefabs/Loop.json: /children/0/prefab: prefab \"Loop\" contains an instance of itself"},
};

class BadContent : public test::EngineTest, public ::testing::WithParamInterface<BadCase> {
 protected:
  std::filesystem::path ContentDir() const override { return PROWL_FIXTURES_DIR "/content/bad"; }
  void SetUp() override {
    EngineTest::SetUp();
    test::RegisterContentTestTypes(engine().registry());
  }
};

TEST_P(BadContent, FailsWithFilePathAndWhatAndKeepsThePreviousScene) {
  const BadCase& c = GetParam();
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
  EXPECT_EQ(LogTexts(), std::vector<std::string>{r.error});

  // Nothing of the bad scene is left, and none of it ever woke.
  EXPECT_EQ(SceneManager::activeSceneName(), "Home");
  ASSERT_NE(Find("HomeMarker"), nullptr);
  EXPECT_EQ(engine().objectCount(), objectsBefore);
  EXPECT_TRUE(test::Journal().empty());
  engine().Tick(0.02f);
  EXPECT_EQ(AllGameObjects(), std::vector<GameObject*>{Find("HomeMarker")});
}

INSTANTIATE_TEST_SUITE_P(Files, BadContent, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace prowl
