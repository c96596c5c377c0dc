// Layer names and the matrix come from content/layers.json; faults in it or
// an unknown layer name in a scene fail the load naming file and JSON path.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/ContentLoader.h"
#include "tests/support/EngineFixture.h"

namespace prowl {
namespace {

// Reads the game's real content directory, so renaming or renumbering a layer there fails here.
// Number 3 is not checked.
TEST(LayerTableOfTheGame, KeepsTheNamesAndNumbersContentUses) {
  EngineOptions o;
  o.contentDir = PROWL_CONTENT_DIR;
  o.dataDir = test::MakeTempDir();
  o.registerKinds = RegisterEngineKinds;
  {
    // The inner block destroys the engine before its data directory is removed below.
    Engine engine(o);
    const std::pair<const char*, int> layers[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2},
                                                  {"Water", 4},   {"UI", 5},            {"Player", 6},
                                                  {"Enemy", 7},   {"Ground", 8},        {"Obstacle", 9}};
    for (const auto& [name, number] : layers) EXPECT_EQ(LayerNameToLayer(name), number) << name;
    EXPECT_EQ(LayerNameToLayer(""), -1);
    // Names must match in full; an unknown one gives -1, which callers have to rule out before
    // using it as a layer number.
    EXPECT_EQ(LayerNameToLayer("Enemies"), -1);
    EXPECT_TRUE(engine.layers().error().empty());
  }
  std::filesystem::remove_all(o.dataDir);
}

// The fixture's one scene puts Deer on layer "Prey", so whether it loads depends on the
// layers.json text each test hands to Load.
class LayerContent : public test::EngineTest {
 protected:
  // gtest constructs the fixture before calling SetUp, so these files are on disk by then;
  // layers.json is written only by Load.
  LayerContent() : dir_(test::MakeTempDir("prowl-layers")) {
    Write("build.json", R"({ "scenes": ["Field"] })");
    Write("scenes/Field.json", R"({ "name": "Field", "objects": [ { "name": "Deer", "layer": "Prey" } ] })");
  }
  ~LayerContent() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path ContentDir() const override { return dir_; }

  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((dir_ / rel).parent_path());
    // The temporary stream truncates any earlier file and closes at the end of this statement, so
    // the whole text is on disk before an engine reads it.
    std::ofstream(dir_ / rel) << text;
  }
  // A fresh engine reads layers.json again; then the scene is loaded.
  LoadResult Load(const std::string& layers) {
    Write("layers.json", layers);
    RestartEngine();
    // A fault in layers.json surfaces in this result, not at the restart.
    return ContentLoader::Current().LoadScene("Field");
  }

 private:
  std::filesystem::path dir_;
};

TEST_F(LayerContent, NamesAndTheMatrixComeFromTheFile) {
  const LoadResult r = Load(R"({ "layers": [ { "number": 0, "name": "Default" }, { "number": 12, "name": "Prey" },
                                             { "number": 13, "name": "Hunter" } ],
                                 "neverMeet": [ ["Prey", "Prey"] ] })");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(Find("Deer")->layer(), 12);
  EXPECT_EQ(LayerNameToLayer("Hunter"), 13);
  EXPECT_EQ(LayerNameToLayer("Player"), -1);  // the game's table is not built in
  // A pair naming one layer twice parts that layer from itself only; pairs that are not listed
  // meet.
  EXPECT_FALSE(engine().layers().Meet(12, 12));
  EXPECT_TRUE(engine().layers().Meet(12, 13));
  EXPECT_TRUE(engine().layers().Meet(0, 12));
}

TEST_F(LayerContent, FaultsFailTheLoadNamingFileAndPath) {
  struct Case {
    const char* what;
    const char* layers;
    const char* message;  // what the load error must contain
  };
  // Paths count from zero: /neverMeet/0/1 is the second name of the first pair. Only the first
  // case has a valid layers.json; its fault lies in the scene, which asks for "Prey" where the
  // table has just "Prax". The last case checks for the file name alone, not the parser's wording.
  const Case cases[] = {
      {"unknown layer in a scene", R"({ "layers": [ { "number": 3, "name": "Prax" } ] })",
       "scenes/Field.json: /objects/0/layer: unknown layer \"Prey\""},
      {"unknown layer in the matrix",
       R"({ "layers": [ { "number": 3, "name": "Prey" } ], "neverMeet": [ ["Prey", "Pray"] ] })",
       "layers.json: /neverMeet/0/1: unknown layer \"Pray\""},
      {"number out of range", R"({ "layers": [ { "number": 32, "name": "Prey" } ] })",
       "layers.json: /layers/0/number: expected a layer number 0..31"},
      {"number twice", R"({ "layers": [ { "number": 3, "name": "Prey" }, { "number": 3, "name": "Hunter" } ] })",
       "layers.json: /layers/1/number: layer 3 is listed twice"},
      {"name twice", R"({ "layers": [ { "number": 3, "name": "Prey" }, { "number": 4, "name": "Prey" } ] })",
       "layers.json: /layers/1/name: layer name \"Prey\" is listed twice"},
      {"unknown key", R"({ "layers": [], "meet": [] })", "layers.json: /meet: unknown field \"meet\""},
      {"not JSON", R"({ "layers": [ )", "layers.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LoadResult r = Load(c.layers);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    // A failed load must leave no object behind, even when the table itself does define "Prey".
    EXPECT_EQ(Find("Deer"), nullptr);
  }
}

}  // namespace
}  // namespace prowl
